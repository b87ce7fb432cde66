/*
 * Puts keyboard-like input through the static TextInput functions and compares what the box
 * stores, what it shows and which events it reports. The fixture places one box in the scene and
 * its callback appends every event to a list that the tests read. A tap or attach() gives a field
 * the focus; insert, key, paste and composition then act on the focused field. Focus ends by
 * Enter, detach(), blur(), a tap on another field or removal of the field from its parent.
 */
#include "engine/ui/edit_box.h"

#include "engine/ui/text_input.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using ui_testing::UiTest;

class EditBoxTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        box = EditBox::create();
        box->setContentSize({200, 40});
        box->setPosition(160, 240);
        box->setPlaceholder("请输入账号");
        box->setEventCallback([this](TextField*, TextFieldEvent event) { events.push_back(event); });
        scene()->addChild(box);
        step();
    }
    void TearDown() override {
        // Focus is held behind static functions, not in the fixture, so it is dropped before the
        // base tears down. An event raised here still finds the events list alive.
        TextInput::blur();
        UiTest::TearDown();
    }

    EditBox* box = nullptr;
    std::vector<TextFieldEvent> events;
};

TEST_F(EditBoxTest, ATapFocusesItAndStartsTheSurfacesTextInput) {
    // The placeholder set in SetUp does not count as text: both strings stay empty.
    EXPECT_EQ(box->shownText(), "");
    EXPECT_EQ(box->inspectText(), "");
    tap({160, 240});
    EXPECT_EQ(TextInput::focused(), box);
    EXPECT_TRUE(surface().textInputOn);
    EXPECT_GT(surface().textInputArea.size.width, 0);
    // Comparing the whole list also proves that focusing reports nothing twice.
    EXPECT_EQ(events, std::vector{TextFieldEvent::Attached});

    EXPECT_TRUE(box->isCaretShown());
    // Runs just past one blink period, so the check does not sit on the moment of the change.
    run(TextField::kCaretBlinkSeconds + 0.05f);
    EXPECT_FALSE(box->isCaretShown());  // it blinks on the clock

    EXPECT_TRUE(TextInput::key(KeyCode::Enter));
    EXPECT_EQ(TextInput::focused(), nullptr);
    EXPECT_FALSE(surface().textInputOn);
    EXPECT_EQ(events.back(), TextFieldEvent::Detached);
    EXPECT_FALSE(TextInput::insert("x"));  // nothing has the focus
}

TEST_F(EditBoxTest, MasksAPasswordAndCutsToTheLengthInCharacters) {
    box->setInputFlag(InputFlag::Password);
    box->setMaxLength(4);
    box->attach();
    EXPECT_TRUE(TextInput::insert("ab"));
    EXPECT_TRUE(TextInput::insert("中文字"));  // only two of the three fit
    EXPECT_EQ(box->string(), "ab中文");
    EXPECT_EQ(box->shownText(), "****");
    // At four characters nothing fits: the call returns false and adds no Inserted event, hence
    // the count of 2 below.
    EXPECT_FALSE(TextInput::insert("z"));
    // Removes one whole character, although it takes three bytes in UTF-8.
    TextInput::key(KeyCode::Backspace);
    EXPECT_EQ(box->string(), "ab中");
    EXPECT_EQ(std::count(events.begin(), events.end(), TextFieldEvent::Inserted), 2);
    EXPECT_EQ(events.back(), TextFieldEvent::Deleted);

    box->setString("123456");  // by code: cut, and not reported
    EXPECT_EQ(box->string(), "1234");
    EXPECT_EQ(events.back(), TextFieldEvent::Deleted);
}

TEST_F(EditBoxTest, InputModesFilterWhatIsTyped) {
    struct Case {
        InputMode mode;
        InputFlag flag;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {InputMode::Numeric, InputFlag::None, "1a2-3中", "123"},
        {InputMode::Decimal, InputFlag::None, "3.1.4", "3.14"},
        {InputMode::PhoneNumber, InputFlag::None, "+86 138-x", "+86 138-"},
        {InputMode::EmailAddress, InputFlag::None, "a b@c.cn中", "ab@c.cn"},
        {InputMode::SingleLine, InputFlag::None, "一\n二", "一二"},
        {InputMode::Any, InputFlag::InitialCapsAllCharacters, "abc", "ABC"},
        {InputMode::Any, InputFlag::InitialCapsWord, "ab cd", "Ab Cd"},
    };
    box->attach();
    for (const Case& c : cases) {
        // One box serves all cases, so it is emptied first and no earlier text gets into the
        // comparison.
        box->setString("");
        box->setInputMode(c.mode);
        box->setInputFlag(c.flag);
        TextInput::insert(c.typed);
        EXPECT_EQ(box->string(), c.kept) << c.typed;
    }
}

TEST_F(EditBoxTest, PastesTheClipboardAtTheCaret) {
    box->setString("ad");
    box->attach();
    // The caret stands after "ad" at 2; Left takes it to 1, so the paste lands between the two
    // letters and leaves it at 3.
    TextInput::key(KeyCode::Left);
    surface().clipboard = "bc";
    EXPECT_TRUE(TextInput::paste());
    EXPECT_EQ(box->string(), "abcd");
    EXPECT_EQ(box->caret(), 3u);
    box->setMaxLength(5);
    surface().clipboard = "xyz";
    TextInput::paste();
    EXPECT_EQ(box->string(), "abcxd");  // what does not fit is left out
}

TEST_F(EditBoxTest, ComposedChineseShowsAtTheCaretUntilCommitted) {
    box->setString("我");
    box->attach();
    EXPECT_TRUE(TextInput::composition("ni"));
    EXPECT_EQ(box->string(), "我");
    EXPECT_EQ(box->shownText(), "我ni");
    // Each call replaces the composition before it, so "ni" is not shown twice.
    TextInput::composition("ni'hao");
    EXPECT_EQ(box->shownText(), "我ni'hao");
    TextInput::insert("你好");
    EXPECT_EQ(box->string(), "我你好");
    EXPECT_EQ(box->composition(), "");
    EXPECT_EQ(box->shownText(), "我你好");

    // Losing the focus drops an unfinished composition.
    TextInput::composition("zai");
    box->detach();
    EXPECT_EQ(box->shownText(), "我你好");
}

TEST_F(EditBoxTest, FocusMovesBetweenFieldsAndLeavesWithTheScene) {
    EditBox* other = EditBox::create();
    other->setContentSize({200, 40});
    other->setPosition(160, 100);
    scene()->addChild(other);
    step();
    tap({160, 240});
    tap({160, 100});
    EXPECT_EQ(TextInput::focused(), other);
    // Only the first box has the callback, so this Detached is its own loss of focus to the other
    // field.
    EXPECT_EQ(events.back(), TextFieldEvent::Detached);
    // Taking a focused field out of the tree must clear the static focus, or TextInput would keep
    // pointing at it.
    other->removeFromParent();
    EXPECT_EQ(TextInput::focused(), nullptr);
    EXPECT_FALSE(surface().textInputOn);
}

}  // namespace
}  // namespace engine
