/*
 * Checks the edit boxes that CUIWidgetFactory lays over the input images of a form. The fixture
 * writes the pictures, the text file and a small registration form, and the tests then ask the
 * factory for boxes on its images. They compare place, order and settings with the image below,
 * type into the boxes, and read back pixels to see which picture is on top. The last test goes
 * through the conditions under which the factory gives no box.
 */
#include "hall/input/ui_widget_factory.h"

#include <string>

#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text_field.h"
#include "support/gl_test.h"

namespace {

using engine::Color4B;
using engine::EditBox;
using engine::InputFlag;
using engine::InputMode;

// Two colours far apart, so that a single pixel tells whether the field's picture or the box's
// background was drawn there.
constexpr Color4B kFieldBlue{20, 40, 200, 255};
constexpr Color4B kBoxIvory{250, 245, 228, 255};

/// A registration form: two input images, each over the text field it stands for, and one at a raised z.
constexpr const char* kFormLayout = R"(<layout>
  <panel name="Panel_Reg" width="320" height="480">
    <image name="Image_shoujihaokuang" picture="field.png" x="160" y="400" width="200" height="40" z="3">
      <textfield name="TextField_shoujihao" x="100" y="20" width="180" height="30"/>
    </image>
    <image name="Image_shoujihaokuang_0" picture="field.png" x="160" y="330" width="120" height="40"/>
    <image name="Image_zhanghao" picture="field.png" x="160" y="260" width="200" height="40"/>
    <image name="Image_denglumima" picture="field.png" x="20" y="170" width="200" height="40" anchor="0,0"/>
  </panel>
</layout>)";

// The element name is the key a FormBox carries, and its text attribute becomes the placeholder.
constexpr const char* kContentTexts = R"(<TxtContent>
  <editBox_Holder_PhoneNumber text="请输入手机号码"/>
  <editBox_Holder_Vaild text="请输入验证码"/>
  <editBox_Holder_Account text="请输入账号"/>
  <editBox_Holder_LoadPwd text="请输入密码"/>
</TxtContent>)";

class EditBoxFactoryTest : public engine::testing::GlTest {
protected:
    EditBoxFactoryTest() : GlTest({640, 960}, {320, 480}) {}

    void SetUp() override {
        GlTest::SetUp();
        // The pictures and texts are written before the layout is loaded, because the form already
        // names field.png.
        writeSolidPng("field.png", 32, 32, kFieldBlue);
        writeSolidPng(CUIWidgetFactory::kEditBoxBackground, 96, 96, kBoxIvory);
        writeAsset("HallRes/TxtContent.xml", kContentTexts);
        form = engine::LayoutLoader::loadFromText(kFormLayout, "Register.xml");
        ASSERT_NE(form, nullptr);
        scene()->addChild(form);
    }
    engine::ImageView* image(const char* name) const { return form->findByName<engine::ImageView>(name); }

    engine::Widget* form = nullptr;
};

TEST_F(EditBoxFactoryTest, FormBoxesLieOverTheirImagesWithTheFormsSettings) {
    struct Case {
        const char* image;
        CUIWidgetFactory::FormBox form;
        const char* placeholder;
        const char* typed;
        const char* kept;
        const char* shown;
    };
    // The third field of a FormBox row is the flag and the fourth the length limit, where 0 means
    // no limit. \"138-0013-8000-999\" loses its hyphens and is then cut from 14 digits to 11,
    // giving 13800138000. \"12a34567\" becomes 1234567 and then 123456. The single-line box drops
    // the line break, and the password shows one star for each of its four characters.
    const Case cases[] = {
        {"Image_shoujihaokuang",
         {"editBox_Holder_PhoneNumber", InputMode::Numeric, InputFlag::None, 11},
         "请输入手机号码",
         "138-0013-8000-999",
         "13800138000",
         "13800138000"},
        {"Image_shoujihaokuang_0",
         {"editBox_Holder_Vaild", InputMode::Numeric, InputFlag::None, 6},
         "请输入验证码",
         "12a34567",
         "123456",
         "123456"},
        {"Image_zhanghao",
         {"editBox_Holder_Account", InputMode::Any, InputFlag::None, 0},
         "请输入账号",
         "张三 abc",
         "张三 abc",
         "张三 abc"},
        {"Image_denglumima",
         {"editBox_Holder_LoadPwd", InputMode::SingleLine, InputFlag::Password, 0},
         "请输入密码",
         "pw\n12",
         "pw12",
         "****"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        engine::ImageView* under = image(c.image);
        ASSERT_NE(under, nullptr);
        const engine::Size size = under->contentSize();
        EditBox* box = CUIWidgetFactory::MakeFormEditBox(under, c.form);
        ASSERT_NE(box, nullptr);

        EXPECT_EQ(box->parent(), under->parent());
        // The first image has z 3, so its box must get 4; a fixed z of 1 would put the box behind
        // it.
        EXPECT_EQ(box->localZOrder(), under->localZOrder() + 1);
        EXPECT_EQ(box->position(), under->position());
        // Image_denglumima is anchored at its lower left corner. If the box kept another anchor,
        // the same position would put it elsewhere, and the worldRect check would fail too.
        EXPECT_EQ(box->anchorPoint(), under->anchorPoint());
        EXPECT_EQ(box->contentSize(), size);
        EXPECT_EQ(box->worldRect(), under->worldRect());
        EXPECT_EQ(box->returnKey(), engine::ReturnKey::Done);
        EXPECT_EQ(box->inspectPicture(), CUIWidgetFactory::kEditBoxBackground);
        // The background is a 96 by 96 picture stretched to sizes such as 200 by 40; nine slices
        // keep its corners from being distorted.
        EXPECT_TRUE(box->background()->isNineSlice());

        EXPECT_EQ(box->textColor(), CUIWidgetFactory::kFormTextColor);
        EXPECT_EQ(box->placeholder(), c.placeholder);
        EXPECT_EQ(box->inputMode(), c.form.mode);
        EXPECT_EQ(box->inputFlag(), c.form.flag);
        EXPECT_EQ(box->maxLength(), c.form.maxLength);
        EXPECT_EQ(box->string(), "");

        box->insertText(c.typed);
        // string holds the text after filter and limit, while shownText is what appears on screen.
        // The two differ only in the password case.
        EXPECT_EQ(box->string(), c.kept);
        EXPECT_EQ(box->shownText(), c.shown);

        // The image itself is left as it was, and the page's text field is still there for the page to hide.
        EXPECT_EQ(under->contentSize(), size);
        EXPECT_EQ(under->pictureName(), "field.png");
        EXPECT_TRUE(under->isVisible());
    }
    EXPECT_NE(form->findByName("TextField_shoujihao"), nullptr);
    EXPECT_EQ(CUIWidgetFactory::kFormTextColor, Color4B(255, 0, 0, 255));

    // Drawn above its image: the box's background covers the field's picture.
    drawFrame();
    // These points are the middles of the first and the last image. The last one starts at 20, 170
    // and measures 200 by 40, so its middle is 120, 190.
    EXPECT_TRUE(engine::testing::near(pixelAt({160, 400}), kBoxIvory));
    EXPECT_TRUE(engine::testing::near(pixelAt({120, 190}), kBoxIvory));
}

TEST_F(EditBoxFactoryTest, TheBareBoxKeepsTheLayoutsTextSettingsToTheCaller) {
    EditBox* box = CUIWidgetFactory::UserEditBoxReplaceTextFieldInImageView(image("Image_zhanghao"));
    ASSERT_NE(box, nullptr);
    // A default EditBox gives the expected values, so the test holds even if those defaults
    // change. Of the settings compared here, only the return key is set to a fixed value by the
    // factory.
    const EditBox plain;
    EXPECT_EQ(box->returnKey(), engine::ReturnKey::Done);
    EXPECT_EQ(box->inputMode(), plain.inputMode());
    EXPECT_EQ(box->inputFlag(), plain.inputFlag());
    EXPECT_EQ(box->textColor(), plain.textColor());
    EXPECT_EQ(box->placeholder(), "");
}

TEST_F(EditBoxFactoryTest, TheLayoutsFieldHandsItsFontToTheBoxAndStepsAside) {
    engine::ImageView* phone = image("Image_shoujihaokuang");
    auto* field = phone->findByName<engine::TextField>("TextField_shoujihao");
    ASSERT_NE(field, nullptr);
    // The size and the old text are set by the test, so that it can tell the font being handed
    // over from the text being emptied.
    field->setFontSize(31);
    field->setString("old");
    EditBox* box = CUIWidgetFactory::UserEditBoxReplaceTextFieldInImageView(phone);
    ASSERT_NE(box, nullptr);
    CUIWidgetFactory::HandOverTextFields(phone, box);
    EXPECT_EQ(box->font().size, 31);
    EXPECT_EQ(field->string(), "");
    EXPECT_FALSE(field->isVisible());
    EXPECT_FALSE(field->isTouchEnabled());
    // An image without fields keeps the box as it was; no image is no harm.
    const float size = box->font().size;
    // Neither call finds a field to take a font from, so the size handed over before must stay.
    CUIWidgetFactory::HandOverTextFields(image("Image_zhanghao"), box);
    CUIWidgetFactory::HandOverTextFields(nullptr, box);
    EXPECT_EQ(box->font().size, size);
}

TEST_F(EditBoxFactoryTest, NoBoxWithoutBackgroundImageOrParent) {
    // Counted before the failures, to show afterwards that no half-made box was left in the form.
    const std::size_t children = image("Image_zhanghao")->parent()->children().size();
    std::filesystem::remove(assetFolder() / CUIWidgetFactory::kEditBoxBackground);
    logLines.clear();
    EXPECT_EQ(CUIWidgetFactory::UserEditBoxReplaceTextFieldInImageView(image("Image_zhanghao")), nullptr);
    // The remaining FormBox members keep their defaults here; without a background their values
    // make no difference.
    EXPECT_EQ(CUIWidgetFactory::MakeFormEditBox(image("Image_zhanghao"), {"editBox_Holder_Account"}), nullptr);
    ASSERT_FALSE(logLines.empty());  // the picture cache may tell of a missing file only once
    // The number of lines is left open, but a line that is logged has to name the missing picture.
    for (const std::string& line : logLines)
        EXPECT_NE(line.find(CUIWidgetFactory::kEditBoxBackground), std::string::npos) << line;
    EXPECT_EQ(image("Image_zhanghao")->parent()->children().size(), children);

    // With the background back in place, the null image and the image without a parent are the
    // only reasons left for a refusal.
    writeSolidPng(CUIWidgetFactory::kEditBoxBackground, 96, 96, kBoxIvory);
    logLines.clear();
    EXPECT_EQ(CUIWidgetFactory::UserEditBoxReplaceTextFieldInImageView(nullptr), nullptr);
    EXPECT_EQ(CUIWidgetFactory::UserEditBoxReplaceTextFieldInImageView(engine::ImageView::create("field.png")),
              nullptr);
    // One line for each of the two refusals, so neither of them happens silently.
    EXPECT_EQ(logLines.size(), 2u);
}

}  // namespace
