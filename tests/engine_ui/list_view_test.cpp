/*
 * Fills a 100 by 100 list with named panels and checks their order, their places, selection by tap
 * and cloning. Positions and content size are read right after an insertion or removal, without a
 * frame in between, so the list must be laid out by then. The tests that tap do step a frame
 * first. item() makes the panels and names() reads their order back.
 */
#include "engine/ui/list_view.h"

#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using ui_testing::UiTest;

// The panel has no parent yet; the list takes it in when it is inserted.
Widget* item(std::string_view name, Size size) {
    Panel* panel = Panel::create();
    panel->setName(name);
    panel->setContentSize(size);
    return panel;
}

std::vector<std::string> names(const ListView* list) {
    std::vector<std::string> out;
    for (const Widget* entry : list->items())
        out.push_back(entry->name());
    return out;
}

class ListViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        list = ListView::create();
        list->setContentSize({100, 100});
        list->setItemsMargin(10);
        scene()->addChild(list);
    }
    ListView* list = nullptr;
};

TEST_F(ListViewTest, InsertsAtAnIndexAndStacksItemsFromTheTop) {
    list->pushBackItem(item("a", {40, 30}));
    list->pushBackItem(item("c", {60, 30}));
    list->insertItem(item("b", {80, 50}), 1);
    list->insertItem(item("z", {20, 20}), 99);  // past the end appends
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "c", "z"}));

    // 30 + 50 + 30 + 20 and three gaps of 10: 160 points of content, top first.
    EXPECT_FLOAT_EQ(list->innerContainerSize().height, 160);
    // y grows upwards, so the first item's top is the content height. Each next top is lower by
    // the item's height and the gap: 160 - 30 - 10 = 120, then 120 - 50 - 10 = 60.
    EXPECT_FLOAT_EQ(list->item(0)->boundingBox().maxY(), 160);
    EXPECT_FLOAT_EQ(list->item(1)->boundingBox().maxY(), 120);
    EXPECT_FLOAT_EQ(list->item(2)->boundingBox().maxY(), 60);
    EXPECT_FLOAT_EQ(list->item(1)->boundingBox().minX(), 10);  // centred across

    list->removeItem(0);
    EXPECT_EQ(names(list), (std::vector<std::string>{"b", "c", "z"}));
    // Without "a" the content is 50 + 30 + 20 and two gaps of 10, which makes 120.
    EXPECT_FLOAT_EQ(list->item(0)->boundingBox().maxY(), 120);  // the content is at least as tall as the view
    list->setGravity(ListGravity::Start);
    EXPECT_FLOAT_EQ(list->item(0)->boundingBox().minX(), 0);
    list->removeAllItems();
    EXPECT_EQ(list->itemCount(), 0u);
}

TEST_F(ListViewTest, AHorizontalListRunsFromTheLeft) {
    list->setDirection(ScrollDirection::Horizontal);
    list->pushBackItem(item("a", {40, 30}));
    list->pushBackItem(item("b", {80, 50}));
    // The first item's width and one gap: 40 + 10 = 50. The second adds 80, so the content is 130
    // wide, with no gap after the last item.
    EXPECT_FLOAT_EQ(list->item(1)->boundingBox().minX(), 50);
    EXPECT_FLOAT_EQ(list->innerContainerSize().width, 130);
}

TEST_F(ListViewTest, DefaultItemsAreClonesOfTheModelAndATapSelects) {
    Panel* model = Panel::create();
    model->setContentSize({100, 30});
    Text* label = Text::create();
    label->setName("Label");
    model->addChild(label);
    list->setItemModel(model);
    list->pushBackDefaultItem();
    list->pushBackDefaultItem();
    ASSERT_EQ(list->itemCount(), 2u);
    // Each default item is a widget of its own, with its own copy of the model's children.
    EXPECT_NE(list->item(0), list->item(1));
    EXPECT_NE(list->item(1)->findByName("Label"), nullptr);

    int picked = -1;
    list->setSelectCallback([&](ListView*, int index) { picked = index; });
    step();
    tap({50, 55});  // the second item: y 30..60 of the view (items 30 high, 10 apart, from the top at 100)
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(list->selectedIndex(), 1);
}

TEST_F(ListViewTest, CloningCopiesTheTreeWithPropertiesButNotCallbacks) {
    Panel* row = Panel::create();
    row->setName("Row");
    row->setTag(7);
    row->setContentSize({90, 40});
    row->setBackgroundColor(Color4B(10, 20, 30, 255));
    row->setUserValue(42);
    Button* button = Button::create();
    button->setName("Button_go");
    button->setContentSize({30, 20});
    button->setPosition(60, 20);
    button->setTitleText("去");
    button->setPressedZoom(true);
    int clicks = 0;
    button->setClickCallback([&](Widget*) { ++clicks; });
    // The order 3 is given to addChild and not set on the button, so cloning has to carry it over
    // when it rebuilds the tree.
    row->addChild(button, 3);
    CheckBox* check = CheckBox::create();
    check->setName("Check");
    check->setSelected(true);
    row->addChild(check);
    list->pushBackItem(row);

    // Cloning starts at the list, so the row, button and check box are reached only through their
    // parents. The casts check that each copy keeps its real type.
    auto* copy = dynamic_cast<ListView*>(list->clone());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->itemCount(), 1u);
    auto* rowCopy = dynamic_cast<Panel*>(copy->item(0));
    ASSERT_NE(rowCopy, nullptr);
    EXPECT_NE(rowCopy, row);
    EXPECT_EQ(rowCopy->tag(), 7);
    EXPECT_EQ(rowCopy->userValue(), 42);
    EXPECT_EQ(rowCopy->backgroundColor(), Color4B(10, 20, 30, 255));
    auto* buttonCopy = rowCopy->findByName<Button>("Button_go");
    ASSERT_NE(buttonCopy, nullptr);
    EXPECT_EQ(buttonCopy->titleText(), "去");
    EXPECT_TRUE(buttonCopy->hasPressedZoom());
    EXPECT_EQ(buttonCopy->position(), Vec2(60, 20));
    EXPECT_EQ(buttonCopy->localZOrder(), 3);
    EXPECT_TRUE(rowCopy->findByName<CheckBox>("Check")->isSelected());
    EXPECT_EQ(rowCopy->childCount(), row->childCount());  // the parts are made anew, not doubled

    scene()->addChild(copy);
    // Moves the copy clear of the original list, which is 100 wide. Otherwise the tap could reach
    // the original button and raise clicks.
    copy->setPosition(200, 0);
    step();
    // (15, 10) is the middle of the 30 by 20 button.
    tap(buttonCopy->convertToWorldSpace({15, 10}));
    EXPECT_EQ(clicks, 0);  // callbacks stay with the original
}

}  // namespace
}  // namespace engine
