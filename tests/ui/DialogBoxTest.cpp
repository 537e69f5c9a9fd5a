/*
 * Checks that DialogBox::Show turns a box's list of elements into a tree of scene objects and
 * hands its buttons their data. The fixture builds by hand what a box needs: a frame, templates
 * for texts, buttons and rows, and an event table offered through AssetSource. Each test fills
 * box.elements, shows the box, fetches the built frame from PooledDialogBox and looks at or
 * presses the children of its content rectangle.
 */
#include "ui/dialogs/DialogBox.h"

#include "core/AssetSource.h"
#include "platform/object/Instantiate.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/IDialogButton.h"
#include "ui/dialogs/DialogBoxEventData.h"
#include "ui/dialogs/PooledDialogBox.h"
#include "ui/dialogs/ReturnHome.h"

namespace {

using namespace Tamboro::Tools;

/// Writes what it is given.
class Recorder : public platform::Behaviour, public IDialogButton {
public:
    // Static, because the box makes its own Recorder objects from a template and the test has no
    // hold on them. The fixture clears it, so no lines carry over between tests.
    static inline std::vector<std::string> lines;
    void OnInit(const std::shared_ptr<DialogBox_DataElement>& datas) override {
        lines.push_back("init " + Text(datas));
    }
    void OnClick(const std::shared_ptr<DialogBox_DataElement>& datas) override {
        lines.push_back("click " + Text(datas));
    }
    static std::string Text(const std::shared_ptr<DialogBox_DataElement>& datas) {
        // The cast gives null both for no data and for data of another type, so both read as
        // 'nothing'.
        auto text = std::dynamic_pointer_cast<DialogBox_StringData>(datas);
        return text != nullptr ? text->text : "nothing";
    }
};
const auto recorderRegistration =
    platform::RegisterClass<Recorder, platform::Behaviour>("Tests.Dialogs.Recorder");

class DialogBoxTest : public testing_support::EngineFixture {
protected:
    DialogBoxTest() {
        Recorder::lines.clear();
        auto link = std::make_shared<DialogBox_StringData>();
        link->label.value = "site";
        link->text = "https://example.org";
        table.elements.push_back(link);
        // The first lookup finds nothing and the second offers only this fixture's table, so the
        // id 'site' can match only the link above.
        AssetSource::Set([](const std::string&) -> platform::DataAsset* { return nullptr; },
                         [this](const std::string& family) -> std::vector<platform::DataAsset*> {
                             if (family == "DialogBoxEventData") {
                                 return {&table};
                             }
                             return {};
                         });

        // The frame: a canvas, a content rectangle, a closer; a text and a button template.
        frame = platform::SceneObject::CreateDetached("Frame");
        frame->AddComponent<platform::RectTransform>();
        frame->AddComponent<platform::Canvas>();
        auto content = platform::SceneObject::CreateDetached("Content");
        // Taken before the move below; the object itself stays where it is, so the pointer still
        // holds once the frame owns it.
        auto* contentRect = content->AddComponent<platform::RectTransform>();
        auto* template_ = frame->AddComponent<DialogBoxTemplate>();
        frame->AddComponent<Tamboro::ZibboPub::ReturnHome>()->root = frame.get();
        frame->AdoptChild(std::move(content));
        template_->contentTransform = contentRect;

        text = platform::SceneObject::CreateDetached("Text");
        text->AddComponent<platform::RectTransform>();
        text->AddComponent<platform::Text>();
        template_->defaultTextTemplate = text.get();
        button = platform::SceneObject::CreateDetached("Button");
        button->AddComponent<platform::RectTransform>();
        button->AddComponent<platform::Button>();
        template_->defaultButtonTemplate = button.get();
        row = platform::SceneObject::CreateDetached("Row");
        row->AddComponent<platform::RectTransform>();
        box.dialogBoxTemplate = frame.get();
    }
    // The lookup captured this fixture and its table, so it must be withdrawn before they are
    // gone.
    ~DialogBoxTest() override { AssetSource::Set({}, {}); }

    template <class E> std::shared_ptr<E> Element(const std::string& label) {
        auto element = std::make_shared<E>();
        element->label = label;
        return element;
    }

    DialogBoxEventData table;
    DialogBox box;
    // The fixture owns the templates; the box and the frame are given bare pointers to them, so
    // these must outlive every Show.
    std::unique_ptr<platform::SceneObject> frame;
    std::unique_ptr<platform::SceneObject> text;
    std::unique_ptr<platform::SceneObject> button;
    std::unique_ptr<platform::SceneObject> row;
};

// Looks at direct children only and takes the first of that name; null when there is none.
platform::SceneObject* Child(platform::SceneObject& parent, const std::string& name) {
    for (const auto& child : parent.children()) {
        if (child->name() == name) {
            return child.get();
        }
    }
    return nullptr;
}

// Returns nothing because ASSERT_NE needs a void function. A failure leaves only this helper, and
// the calling test goes on.
void PressButton(platform::SceneObject& parent, const std::string& name) {
    platform::SceneObject* child = Child(parent, name);
    platform::Button* button = child != nullptr ? child->GetComponent<platform::Button>() : nullptr;
    ASSERT_NE(button, nullptr) << name;
    button->Press();
}

platform::SceneObject& ContentOf(const DialogBox& box) {
    static platform::SceneObject* none = nullptr;
    DialogBoxTemplate* frame = PooledDialogBox::Instance()->FrameOf(&box);
    platform::RectTransform* content = frame != nullptr ? frame->contentTransform.get() : nullptr;
    EXPECT_NE(content, nullptr);
    return content != nullptr ? content->sceneObject() : *none;
}

TEST_F(DialogBoxTest, ABoxIsBuiltOnceShownOneCopyAtATimeAndReused) {
    box.elements = {Element<TextElement>("Question"), Element<ButtonElement>("Yes")};
    DialogBox::Show(&box);
    DialogBoxTemplate* built = PooledDialogBox::Instance()->FrameOf(&box);
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->IsActive());
    EXPECT_EQ(built->GetComponent<platform::Canvas>()->sortingOrder, DialogBoxTemplate::SortingOrder);
    platform::SceneObject& content = ContentOf(box);
    ASSERT_EQ(content.children().size(), 2u);
    EXPECT_EQ(content.children()[0]->name(), "Question");

    // The box is still open here, which is what must bring the one warning.
    DialogBox::Show(&box);
    EXPECT_EQ(log().Count(platform::LogLevel::Warning, "Multiple instance of the same dialogBox"), 1);

    // A button without an interactive component or data closes the box through its closer.
    PressButton(content, "Yes");
    EXPECT_FALSE(built->IsActive());
    DialogBox::Show(&box);
    // The same pointer and still two children show that the closed frame was taken up again,
    // neither built anew nor filled twice.
    EXPECT_EQ(PooledDialogBox::Instance()->FrameOf(&box), built);
    EXPECT_TRUE(built->IsActive());
    EXPECT_EQ(content.children().size(), 2u);
}

// The expected tree: the content holds Outer and 'In Content', Outer holds Inner and 'In Outer',
// Inner holds 'In Inner'. A builder that did not step back out of a row would put the later texts
// too deep.
TEST_F(DialogBoxTest, RowsNestAndTheNextElementGoesBackToTheOuterRectangle) {
    auto outer = Element<HorizontalElement>("Outer");
    auto inner = Element<HorizontalElement>("Inner");
    // Both rows come from one prefab without children, so the counts below hold only if each gets
    // a copy of its own.
    outer->horizontalPrefab = row.get();
    inner->horizontalPrefab = row.get();
    inner->elements = {Element<TextElement>("In Inner")};
    outer->elements = {inner, Element<TextElement>("In Outer")};
    box.elements = {outer, Element<TextElement>("In Content")};
    DialogBox::Show(&box);

    platform::SceneObject& content = ContentOf(box);
    ASSERT_EQ(content.children().size(), 2u);
    platform::SceneObject& outerRow = *content.children()[0];
    EXPECT_EQ(content.children()[1]->name(), "In Content");
    ASSERT_EQ(outerRow.children().size(), 2u);
    EXPECT_EQ(outerRow.children()[1]->name(), "In Outer");
    ASSERT_EQ(outerRow.children()[0]->children().size(), 1u);
    EXPECT_EQ(outerRow.children()[0]->children()[0]->name(), "In Inner");
}

TEST_F(DialogBoxTest, TheInteractiveComponentGetsItsDataOnlyWhenTheElementSendsIt) {
    auto recorded = platform::SceneObject::CreateDetached("Recorded");
    recorded->AddComponent<platform::RectTransform>();
    recorded->AddComponent<platform::Button>();
    recorded->AddComponent<Recorder>();
    auto sending = Element<ButtonElement>("Sending");
    sending->buttonTemplate = recorded.get();
    sending->sendData = true;
    sending->idData.value = "site";
    auto silent = Element<ButtonElement>("Silent");
    silent->buttonTemplate = recorded.get();
    // The id alone would match; sendData is left unset, so the data must not be handed over.
    silent->idData.value = "site";
    auto unknown = Element<ButtonElement>("Unknown");
    unknown->buttonTemplate = recorded.get();
    unknown->sendData = true;
    // Sending is on, but the table has no such id, so the component gets no data.
    unknown->idData.value = "no such id";
    box.elements = {sending, silent, unknown};
    DialogBox::Show(&box);
    platform::SceneObject& content = ContentOf(box);
    PressButton(content, "Sending");
    PressButton(content, "Silent");
    // The three init lines come first, in the order of the elements, as Show sets up the buttons
    // before one is pressed. Unknown is not pressed, hence two clicks.
    EXPECT_EQ(Recorder::lines,
              (std::vector<std::string>{"init https://example.org", "init nothing", "init nothing",
                                        "click https://example.org", "click nothing"}));
    // With an interactive component present a press leaves the box open, unlike the plain button
    // of the first test.
    EXPECT_TRUE(PooledDialogBox::Instance()->FrameOf(&box)->IsActive());
}

} // namespace
