/// What every page of the older account screen offers its tab bar: it finds its widgets under the root layout it
/// is given, shows or hides itself, fills itself from the player's data, clears what was typed and closes the
/// keyboard. Pages are held by shared pointer (see `CGameApp::GetInfoPointer`); the taps they wire hold them only
/// weakly, so a page that is dropped while its layout lives on simply stops answering.
#pragma once

#include <memory>

namespace engine {
class EditBox;
class ImageView;
class Widget;
}  // namespace engine

class CLoadUIInter : public std::enable_shared_from_this<CLoadUIInter> {
public:
    /// The nine-slice background of every edit box these pages make.
    static constexpr const char* kEditBoxFrame = "Input.png";

    virtual ~CLoadUIInter() = default;

    /// False when a widget the page cannot do without is missing.
    virtual bool SeekChildrenFromRootLayout(engine::Widget* layout) = 0;
    virtual void SetLayoutVisible(bool visible) = 0;
    /// A page that shows nothing of the player's data has nothing to fill.
    virtual void UpdatePageData() {}
    /// A page without inputs has nothing to clear.
    virtual void ClearPageInputData() {}
    virtual void CloseIME() {}

    /// An edit box the size of the image view, at its place, one z order above it, in the forms' red; null (after one
    /// log line) without an image view or when the background cannot be had.
    engine::EditBox* CreateEditBox(engine::ImageView* imageView);
};
