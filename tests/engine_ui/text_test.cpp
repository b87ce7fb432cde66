#include "engine/ui/text.h"

#include "engine/ui/button.h"
#include "engine/ui/layout_loader.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using ui_testing::UiTest;

class TextTest : public UiTest {};

TEST_F(TextTest, SizesItselfToItsTextUnlessGivenAnArea) {
    Text* text = Text::create("四人麻将", FontStyle{"", 20});
    scene()->addChild(text);
    const Size one = text->contentSize();
    EXPECT_GT(one.width, 60);  // four characters of about 20 points
    EXPECT_GT(one.height, 15);
    text->setString("四人麻将四人麻将");
    EXPECT_GT(text->contentSize().width, one.width * 1.8f);

    text->setArea({50, 100});
    EXPECT_EQ(text->contentSize(), Size(50, 100));
    step();
    EXPECT_GT(text->label()->lineCount(), 1);  // wrapped at the area's width
    EXPECT_EQ(text->inspectText(), "四人麻将四人麻将");
}

TEST_F(TextTest, AButtonCentresItsTitleAndTheDriverSeesIt) {
    writeAsset("Title.xml", R"(<layout><button name="Button_OK" width="120" height="40" text="确定" size="24"
        colour="#22303a"/></layout>)");
    auto* button = dynamic_cast<Button*>(LayoutLoader::load("Title"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->inspectText(), "确定");
    EXPECT_EQ(button->titleLabel()->textColor(), Color4B(0x22, 0x30, 0x3a, 255));
    EXPECT_EQ(button->titleLabel()->position(), Vec2(60, 20));
}

}  // namespace
}  // namespace engine
