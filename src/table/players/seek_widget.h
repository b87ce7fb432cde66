/// A part of a screen that finds its widgets by name in a layout it is given, refreshes them from the
/// application's state on request, and can be shown or hidden as a whole.
#pragma once

namespace engine {
class Widget;
}

class ISeekWidget {
public:
    ISeekWidget() = default;
    ISeekWidget(const ISeekWidget&) = delete;
    ISeekWidget& operator=(const ISeekWidget&) = delete;
    virtual ~ISeekWidget() = default;

    /// Finds the part's widgets in `layout`; nothing for a null layout.
    virtual void InitUI(engine::Widget* layout) = 0;
    /// Rebuilds what the widgets show from the current state.
    virtual void UpdateUI() = 0;
    virtual void SetUIVisible(bool visible) = 0;
    /// The part's root widget, or null before `InitUI` found it.
    virtual engine::Widget* GetLayout() = 0;
};
