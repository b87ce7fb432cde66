/*
 * Writes small XML layouts as assets, loads them by path without the extension and checks the
 * widgets built or the fault logged. A good load returns the root widget, which the tests search
 * by name; a bad one returns null and leaves a single log line. The fault tests share logLines, so
 * they clear it before each load. Other tests register a widget type of their own and load it from
 * a string, or check pinned widgets at two surface heights.
 */
#include "engine/ui/layout_loader.h"

#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using ui_testing::UiTest;

class LayoutLoaderTest : public UiTest {};

TEST_F(LayoutLoaderTest, BuildsATreeWithStylesAndIncludes) {
    writeAsset("Common/Styles.xml", R"(<layout>
  <style name="Big" size="30" colour="#ff0000"/>
  <style name="OkButton" style="Big" width="120" height="50" zoom="true" text="确定"/>
</layout>)");
    // This file uses the style "Big" without including the styles itself. It works because Box.xml
    // includes Common/Styles before it includes this one.
    writeAsset("Common/Title.xml", R"(<layout>
  <panel name="Panel_Title" width="320" height="60" background="#102030">
    <text name="Label_Title" text="四人麻将" style="Big"/>
  </panel>
</layout>)");
    // The y and tag here stand on the include element but go to the root of the included file,
    // Panel_Title. OkButton's text and the button's own text differ on purpose, to show which one
    // wins.
    writeAsset("Popup/Box.xml", R"(<layout>
  <include file="Common/Styles"/>
  <panel name="Panel_Root" width="320" height="480" tag="9">
    <include file="Common/Title" y="420" tag="5"/>
    <button name="Button_OK" style="OkButton" x="160" y="100" text="好"/>
    <scrollview name="ScrollView_Main" width="200" height="100" inner-height="300" bounce="false">
      <image name="Image_Item" x="10" y="10" width="20" height="20" visible="false"/>
    </scrollview>
    <listview name="ListView_Rows" width="100" height="100" spacing="5">
      <panel name="Row1" width="100" height="20"/>
      <panel name="Row2" width="100" height="20"/>
    </listview>
    <editbox name="EditBox_Account" width="200" height="40" input-mode="number" max-length="11" password="true"/>
  </panel>
</layout>)");

    Widget* root = LayoutLoader::load("Popup/Box");
    // Stops the test before root is used, and prints the loader's last message as the reason.
    ASSERT_NE(root, nullptr) << (logLines.empty() ? "" : logLines.back());
    EXPECT_EQ(root->name(), "Panel_Root");
    EXPECT_EQ(root->tag(), 9);
    EXPECT_EQ(root->contentSize(), Size(320, 480));

    auto* title = root->findByName<Panel>("Panel_Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->tag(), 5);  // the include's own attributes win
    EXPECT_FLOAT_EQ(title->position().y, 420);
    // Six hex digits give red, green and blue; alpha becomes 255.
    EXPECT_EQ(title->backgroundColor(), Color4B(0x10, 0x20, 0x30, 255));
    auto* label = root->findByName<Text>("Label_Title");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->string(), "四人麻将");
    EXPECT_FLOAT_EQ(label->font().size, 30);
    EXPECT_EQ(label->textColor(), Color4B(255, 0, 0, 255));

    auto* ok = root->findByName<Button>("Button_OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->contentSize(), Size(120, 50));  // from the style
    EXPECT_TRUE(ok->hasPressedZoom());
    EXPECT_EQ(ok->titleText(), "好");                    // the element's own value beats the style's
    EXPECT_FLOAT_EQ(ok->titleLabel()->font().size, 30);  // through the style the style is based on

    auto* scroll = root->findByName<ScrollView>("ScrollView_Main");
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->isBounceEnabled());
    EXPECT_FLOAT_EQ(scroll->innerContainerSize().height, 300);
    auto* image = root->findByName<ImageView>("Image_Item");
    ASSERT_NE(image, nullptr);
    // Children of a scrollview element go into its inner container, not directly under the view,
    // so that they move with the content.
    EXPECT_EQ(image->parent(), scroll->innerContainer());
    EXPECT_FALSE(image->isVisible());

    auto* list = root->findByName<ListView>("ListView_Rows");
    ASSERT_NE(list, nullptr);
    // Child elements of a listview become list items in document order. The count is asserted
    // first because item(1) is dereferenced next.
    ASSERT_EQ(list->itemCount(), 2u);
    EXPECT_EQ(list->item(1)->name(), "Row2");

    auto* box = root->findByName<EditBox>("EditBox_Account");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->inputMode(), InputMode::Numeric);
    EXPECT_EQ(box->maxLength(), 11u);
    EXPECT_TRUE(box->isPasswordEnabled());
}

TEST_F(LayoutLoaderTest, ReportsEachFaultWithItsFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"<layout>\n<panel name='a'>\n</layout>", "Bad.xml' line "},
        {"<layout>\n<panel>\n<buton/>\n</panel>\n</layout>", "Bad.xml' line 3: unknown widget type 'buton'"},
        {"<layout>\n\n<panel width='wide'/>\n</layout>", "Bad.xml' line 3: bad value 'wide' for 'width'"},
        {"<layout>\n<text colour='red'/>\n</layout>", "line 2: bad value 'red' for 'colour'"},
        {"<layout>\n<panel>\n<include file='Nowhere'/>\n</panel>\n</layout>",
         "line 3: included layout 'Nowhere.xml' not found"},
        {"<layout>\n<image frobnicate='1'/>\n</layout>", "line 2: unknown attribute 'frobnicate' for image"},
        {"<layout>\n<button style='Missing'/>\n</layout>", "line 2: unknown style 'Missing'"},
        {"<layout>\n<listview direction='sideways'/>\n</layout>", "line 2: bad value 'sideways' for 'direction'"},
        {"<layout>\n<panel/>\n<panel/>\n</layout>", "line 3: a layout has one root widget"},
    };
    for (const Case& c : cases) {
        logLines.clear();
        // Every case overwrites the same asset, so the loader has to read the new text and not
        // reuse the previous one.
        writeAsset("Bad.xml", c.text);
        EXPECT_EQ(LayoutLoader::load("Bad"), nullptr) << c.text;
        // One fault gives one message, with no follow-up errors from the elements around it. The
        // assert also guards logLines[0].
        ASSERT_EQ(logLines.size(), 1u) << c.text;
        EXPECT_NE(logLines[0].find(c.expected), std::string::npos) << logLines[0];
    }

    logLines.clear();
    EXPECT_EQ(LayoutLoader::load("Missing/Page"), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    // With no file to read there is no line to name, so only the path, with its extension added,
    // is looked for.
    EXPECT_NE(logLines[0].find("Missing/Page.xml"), std::string::npos);

    // A fault inside an included file names that file.
    logLines.clear();
    writeAsset("Part.xml", "<layout>\n<panel>\n\n<text size='big'/>\n</panel>\n</layout>");
    writeAsset("Whole.xml", "<layout>\n<panel>\n<include file='Part'/>\n</panel>\n</layout>");
    EXPECT_EQ(LayoutLoader::load("Whole"), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("'Part.xml' line 4"), std::string::npos) << logLines[0];

    // An include of itself ends instead of recursing for ever.
    logLines.clear();
    writeAsset("Loop.xml", "<layout>\n<panel>\n<include file='Loop'/>\n</panel>\n</layout>");
    EXPECT_EQ(LayoutLoader::load("Loop"), nullptr);
    // However deep the includes went before the loader gave up, the fault is reported once.
    EXPECT_EQ(logLines.size(), 1u);
}

/// A widget type of the program's own, deriving from a built-in one.
class CountingScrollView : public ScrollView {
public:
    static CountingScrollView* create() { return make<CountingScrollView>(); }
    int moves = 0;

protected:
    // Counts calls after the base has moved the content, so a test can tell that a jump goes
    // through this virtual method.
    void moveContent(Vec2 offset) override {
        ScrollView::moveContent(offset);
        ++moves;
    }
};

TEST_F(LayoutLoaderTest, RegisteredTypesTakeTheAttributesOfTheirBase) {
    EXPECT_FALSE(LayoutLoader::isRegistered("CountingScrollView"));
    // Only a name and a factory are given. The loader must work out from the created object that
    // scroll view attributes such as direction and inner-width apply to it.
    LayoutLoader::registerType("CountingScrollView", [] { return CountingScrollView::create(); });
    EXPECT_TRUE(LayoutLoader::isRegistered("CountingScrollView"));
    Widget* root = LayoutLoader::loadFromText(
        "<layout><CountingScrollView name='Arena' width='100' height='50' direction='horizontal' "
        "inner-width='400'/></layout>",
        "inline.xml");
    // The cast succeeds only if the registered factory made the root, not the built-in scroll
    // view.
    auto* view = dynamic_cast<CountingScrollView*>(root);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->direction(), ScrollDirection::Horizontal);
    view->jumpToRight();
    EXPECT_EQ(view->moves, 1);
    // The right end is view width minus content width: 100 - 400 = -300.
    EXPECT_FLOAT_EQ(view->innerContainerPosition().x, -300);
}

/// A page laid out with pins, at two visible heights of one design width.
class PinningTest : public UiTest, public ::testing::WithParamInterface<int> {
protected:
    // The surface is 640 pixels wide for a design 320 points wide. A height of 960 pixels shows
    // 480 points, just the design height; 1280 shows 640, which is 160 more.
    PinningTest() : UiTest({640, static_cast<float>(GetParam())}, {320, 480}) {}
};

TEST_P(PinningTest, PinnedWidgetsFollowTheVisibleArea) {
    // Top and Free have the same x and y, so only the pins can make them end up in different
    // places. Bottom has its anchor at the corner, Top keeps the default one.
    writeAsset("Pinned.xml", R"(<layout>
  <panel name="Root" width="320" height="480">
    <button name="Top" width="40" height="20" x="100" y="300" pin-top="10" pin-right="5"/>
    <button name="Bottom" width="40" height="20" anchor="0,0" pin-bottom="0" pin-left="8"/>
    <button name="Free" width="40" height="20" x="100" y="300"/>
  </panel>
</layout>)");
    Widget* root = LayoutLoader::load("Pinned");
    ASSERT_NE(root, nullptr);
    // No frame is stepped after this, so the pins must have taken effect by the time addChild
    // returns.
    scene()->addChild(root);
    const Size visible = Director::instance().visibleSize();
    const Vec2 origin = Director::instance().visibleOrigin();
    EXPECT_FLOAT_EQ(visible.height, GetParam() / 2.0f);  // two pixels a point

    // Pins are distances between edges, so the world rectangle is compared and the anchor does not
    // matter. Both edges are taken from visibleOrigin, since the visible area need not begin at
    // zero.
    const Rect top = root->findByName("Top")->worldRect();
    EXPECT_FLOAT_EQ(top.maxY(), origin.y + visible.height - 10);
    EXPECT_FLOAT_EQ(top.maxX(), origin.x + visible.width - 5);
    const Rect bottom = root->findByName("Bottom")->worldRect();
    EXPECT_FLOAT_EQ(bottom.minY(), origin.y);
    EXPECT_FLOAT_EQ(bottom.minX(), origin.x + 8);
    EXPECT_EQ(root->findByName("Free")->position(), Vec2(100, 300));
}

INSTANTIATE_TEST_SUITE_P(Heights, PinningTest, ::testing::Values(960, 1280));

}  // namespace
}  // namespace engine
