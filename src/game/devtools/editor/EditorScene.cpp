/*
 * Builds the record editor's scene in code: a background, the sign-in form with its feedback
 * dialog, the player selection, the record list and the back button. The builders fill the public
 * references of the editor's components and connect the buttons to their methods. The forms, the
 * record panel and the back button start hidden, and the components reveal them as the user moves
 * on.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "game/devtools/editor/DatabaseEditor_Auth.h"
#include "game/devtools/editor/DatabaseEditor_Loader.h"
#include "game/devtools/editor/DatabaseEditor_Node.h"
#include "game/kit/Kit.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
using kit::Style;
using kit::Tone;

// Shared by both kinds of row, so they line up in the list. Stored texts are 16 less, which makes
// them 88 high, like the save button.
constexpr float RowHeight = 104;

// What players have stored is shown as it is, never as markup.
kit::Node<Label> AddStoredText(const kit::Builder& row, std::string name, Style style)
{
    const auto label = row.Label(std::move(name), style).Height(RowHeight - 16).Flexible().Aligned(Align::Left);
    // With markup on, tags in a player's stored text would change how it looks instead of being
    // readable.
    label->SetRich(false);
    return label;
}

// Serves as the template for records with children. It must set _dataName and _indent, because
// DatabaseEditor_Node::Initialize writes to both without a check.
void BuildContainerRow(Object& object)
{
    auto& node = object.Add<DatabaseEditor_ContainerNode>();
    const kit::Box row = kit::Box(object).Height(RowHeight).AsRow(0);
    // Has no width of its own here; Initialize sets it from the depth of the row's path.
    node._indent = row.Area("Indent");
    const auto button = row.BlankButton("Toggle", Tone::White, 24).Height(RowHeight).Flexible().AsRow(16, {20, 0});
    button.OnClick(node, &DatabaseEditor_ContainerNode::ToggleScrollToChild);
    // The right arrow matches the collapsed state a new row starts in; toggling swaps it for the
    // down arrow.
    node._scrollButtonImage = button.Icon("Arrow", "ui/arrow_right", 52)->SetColor(palette::Blue);
    node._dataName = AddStoredText(button, "Name", Style::Body);
}

// Template for rows without children. It sets the same two references as the container row, plus
// the value label and the input field that the data node uses.
void BuildValueRow(Object& object)
{
    auto& node = object.Add<DatabaseEditor_DataNode>();
    const kit::Box row = kit::Box(object).Height(RowHeight).AsRow(0);
    node._indent = row.Area("Indent");
    const auto well = row.Well("Well").Height(RowHeight).Flexible().AsRow(12, {20, 8});
    node._dataName = AddStoredText(well, "Name", Style::Note);
    node._dataValue = AddStoredText(well, "Value", Style::Body);
    node._newValueInputField = well.TextField("Input", "p_editor_new_value").Size(240, 84);
    // Submitting the field and pressing the save button lead to the same validation, so neither
    // way skips the check of the value's kind.
    node._newValueInputField->Submitted.Add(node, [&node](const std::string&) { node.ClickOnValidation(); });
    well.IconButton("Save", "ui/check", Tone::White)
        .Size(88, 88)
        .OnClick(node, &DatabaseEditor_DataNode::ClickOnValidation);
}

// The height of 0 is only a start: the vertical fit lets the panel grow with the fields that the
// caller adds below the heading. It stays hidden until a component activates it.
kit::Box AddForm(const kit::Builder& screen, std::string name, std::string headingId)
{
    const kit::Box form = screen.Panel(std::move(name)).Pin(Align::Center, {}, {900, 0}).Fit(Axes::Vertical).Hidden();
    form.AsColumn(28, {60, 60}).Label("Heading", Style::Heading, std::move(headingId));
    return form;
}

// The form is revealed by DatabaseEditor_Auth::OnStart and hidden again after a successful
// sign-in.
void AddSignIn(Object& scene, const kit::Builder& screen)
{
    auto& auth = scene.AddChild("Auth").Add<DatabaseEditor_Auth>();
    const kit::Box form = AddForm(screen, "SignIn", "p_editor_sign_in");
    auth._signInHolder = form;
    auth._signInEmailField = form.TextField("Email", "p_auth_email");
    auth._signInPasswordField = form.TextField("Password", "p_auth_password")->SetMasked(true);
    auth._signInButton = form.Button("Submit", "p_auth_sign_in").OnClick(auth, &DatabaseEditor_Auth::ClicOnSignIn);

    const kit::PopupFrame feedback = kit::Dialog(scene, "Feedback", "p_editor_title");
    // The panel is the dialog's own canvas, apart from the form, so feedback can be shown and
    // closed without touching the fields.
    auth._feedbackPanel = feedback.canvas;
    auth._feedbackText = feedback.Label("Message", Style::Body).Height(200);
    auth._feedbackCloseBtn = kit::AddCloseButton(feedback).OnClick(auth, &DatabaseEditor_Auth::HideFeedback);
}

void AddRecordScreens(Object& scene, const kit::Builder& screen)
{
    Object& object = scene.AddChild("Loader");
    auto& loader = object.Add<DatabaseEditor_Loader>();
    // The database component sits on the loader's own object, and the loader initializes it after
    // each successful sign-in.
    loader._database = object.Add<CloudDatabase>();
    // The builder functions themselves are the templates; the loader picks one of them for each
    // row it creates.
    loader._containerNodeTemplate = BuildContainerRow;
    loader._dataNodeTemplate = BuildValueRow;

    const kit::Box form = AddForm(screen, "Selection", "p_editor_selection");
    loader._playerSelectionHolder = form;
    loader._playerSelectionField = form.TextField("PlayerId", "p_editor_player_id");
    // Not hidden here, but ResetToInitialState switches it off as it reveals the form.
    loader._playerNotFoundText = form.Label("NotFound", Style::Warning, "p_editor_not_found").Height(120);
    form.Button("Open", "p_editor_open").OnClick(loader, &DatabaseEditor_Loader::ClickOnPlayerSelectionValidation);

    const auto record = screen.Panel("Record").Stretch({20, 200, 20, 30}).Hidden();
    loader._databaseContentHolder = record;
    // Rows go into the list's content, which the loader empties as a whole on every reset.
    loader._nodeContentHolder = record.List("Rows", 10).Stretch({24, 30}).Content();

    // One button serves both the selection and the record; Back works out which of them is open.
    // It is hidden again on the return to the sign-in form.
    const auto back = screen.IconButton("Back", "ui/arrow_left", Tone::Blue).Pin(Align::TopLeft, {24, -30}).Hidden();
    loader._backToPreviousScreen = back.OnClick(loader, &DatabaseEditor_Loader::Back);
}
} // namespace

void BuildEditorScene(Object& scene)
{
    kit::Screen(scene, "Background", kit::order::Minigame).Shape("Sea", palette::Sea).Stretch();
    const auto screen = kit::Screen(scene, "Editor", kit::order::Hud);
    screen.Ribbon("Title", "p_editor_title", Tone::Violet).Pin(Align::Top, {0, -36}, {640, 130});
    AddSignIn(scene, screen);
    AddRecordScreens(scene, screen);
    scene.AddChild("Texts").Add<TranslationManager>().Initialize();
}
} // namespace tov
