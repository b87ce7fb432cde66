/// A text field over a background picture, as forms use it: an input mode that says which characters are
/// accepted (numbers, a phone number, an e-mail address...), an input flag (password masking, capitals), a
/// return key type for the platform's keyboard, and the text inset from the background's edge.
#pragma once

#include <string_view>

#include "engine/ui/picture.h"
#include "engine/ui/text_field.h"

namespace engine {

enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
enum class InputFlag { None, Password, Sensitive, InitialCapsWord, InitialCapsSentence, InitialCapsAllCharacters };
enum class ReturnKey { Default, Done, Send, Search, Go, Next };

class EditBox : public TextField {
public:
    static constexpr float kTextInset = 8;

    static EditBox* create();
    /// A box of that size over a background picture (nine-slice when insets are given).
    static EditBox* create(Size size, std::string_view background, PictureSource source = PictureSource::File,
                           Insets insets = {});
    EditBox();

    bool setBackground(std::string_view name, PictureSource source = PictureSource::File, Insets insets = {});
    Picture* background() const { return background_; }
    void setInputMode(InputMode mode) { mode_ = mode; }
    InputMode inputMode() const { return mode_; }
    /// Password masks the text with `*`.
    void setInputFlag(InputFlag flag);
    InputFlag inputFlag() const { return flag_; }
    void setReturnKey(ReturnKey key) { returnKey_ = key; }
    ReturnKey returnKey() const { return returnKey_; }
    void setFontColor(Color4B color) { setTextColor(color); }

    void setContentSize(Size size) override;
    std::string inspectPicture() const override { return background_->source(); }

protected:
    std::string filter(std::string_view utf8) const override;
    float textInset() const override { return kTextInset; }
    Widget* makeEmpty() const override;
    void copyFrom(const Widget& source) override;

private:
    Picture* background_ = nullptr;
    InputMode mode_ = InputMode::SingleLine;
    InputFlag flag_ = InputFlag::None;
    ReturnKey returnKey_ = ReturnKey::Default;
};

}  // namespace engine
