/// Makes `ScrollViewEx` a widget type of the layout files, under the element name "ScrollViewEx". The layout
/// loader reads its attributes as those of any scroll view (`direction`, `inner-width`, `bounce`, ...), so the
/// reader adds no attribute of its own.
///
/// The element is registered once when the client library loads; `registerType` enters it again, for a screen
/// that wants to be sure of it before it loads its layout even if something replaced it meanwhile.
#pragma once

class ScrollViewExReader {
public:
    static constexpr const char* kElement = "ScrollViewEx";

    /// The one reader, made on the first call and kept for the process.
    static ScrollViewExReader& getInstance();
    static ScrollViewExReader& createInstance() { return getInstance(); }

    /// Enters the element into the layout loader with `ScrollViewEx::createInstance`.
    void registerType() const;

    ScrollViewExReader(const ScrollViewExReader&) = delete;
    ScrollViewExReader& operator=(const ScrollViewExReader&) = delete;

private:
    ScrollViewExReader() = default;
};
