#include "menu/Main.h"

#include "presentation/FormDesign.h"
#include "presentation/MediumSnapshot.h"

namespace {

using presentation::ComponentDesign;
using presentation::DesignRole;
using Form = TFormPreinstaller;

// The field each component of the design is kept in; item controls by their slot.
constexpr TImage* Form::*kItemImages[SlotCount] = {&Form::ImageActionOne, &Form::ImageActionTwo,
                                                   &Form::ImageActionThree, &Form::ImageActionFour,
                                                   &Form::ImageActionFive};
// Indexed by slot like the table above, so the entries must stay in slot order; the class declares
// the same fields in another order.
constexpr TLabel* Form::*kItemLabels[SlotCount] = {&Form::LabelActionOne, &Form::LabelActionTwo,
                                                   &Form::LabelActionThree, &Form::LabelActionFour,
                                                   &Form::LabelActionFive};

}  // namespace

// The window definition: every component of the design with its properties, in creation
// order, which is also the stacking order (a later one lies above an earlier one).
void TFormPreinstaller::CreateComponents()
{
    SetBounds(282, 173, kDesignWidth, kDesignHeight);
    SetColor(clBlack);
    OnShow = [this](TObject* sender) { FormShow(sender); };
    OnKeyDown = [this](TObject* sender, TKey key, TShiftState shift) { FormKeyDown(sender, key, shift); };

    const TNotifyEvent itemClick = [this](TObject* sender) { ImageActionClick(sender); };
    const TMouseMoveEvent itemMouseMove = [this](TObject* sender, TShiftState shift, int x, int y) {
        LabelMouseMove(sender, shift, x, y);
    };
    // Puts the panel on the form and anything else on PanelBackground, so the design has to list
    // the panel before the components that lie on it; until then the field is null.
    const auto place = [this](TControl* control, const ComponentDesign& design) {
        control->SetName(std::string(design.name));
        control->SetParent(design.role == DesignRole::Panel ? static_cast<TWinControl*>(this) : PanelBackground);
        control->SetBounds(design.left, design.top, design.width, design.height);
        control->SetTag(design.slot);
    };
    const auto image = [&](const ComponentDesign& design) {
        TImage* field = Create<TImage>();
        place(field, design);
        field->SetCenter(presentation::PictureViewOf(design).centred);
        return field;
    };
    // Repeats the steps of place with AutoSize in between, so a change to naming, parenting or
    // tagging has to be made in both.
    const auto label = [&](const ComponentDesign& design) {
        TLabel* field = Create<TLabel>();
        field->SetName(std::string(design.name));
        field->SetParent(PanelBackground);
        field->SetAutoSize(design.label.autoSize);
        field->SetBounds(design.left, design.top, design.width, design.height);
        field->SetTag(design.slot);
        field->SetTransparent(true);
        field->Font().Assign(presentation::DesignFont(design.label));
        return field;
    };
    // A hidden image that stores a picture: LoadArtwork fills it, and the highlight code copies it
    // to the item buttons.
    const auto pictureHolder = [&](const ComponentDesign& design) {
        TImage* field = image(design);
        field->SetVisible(false);
        field->SetCursor(crHandPoint);
        field->OnMouseMove = itemMouseMove;
        return field;
    };

    for (const ComponentDesign& design : presentation::FormDesign()) {
        switch (design.role) {
        case DesignRole::Panel:
            PanelBackground = Create<TPanel>();
            place(PanelBackground, design);
            PanelBackground->SetColor(clBtnFace);
            break;
        case DesignRole::Backdrop:
            ImageBackground = image(design);
            // Movement over the backdrop means the pointer has left the items, so the handler
            // clears the highlight.
            ImageBackground->OnMouseMove = [this](TObject* sender, TShiftState shift, int x, int y) {
                ImageBackgroundMouseMove(sender, shift, x, y);
            };
            break;
        case DesignRole::ItemButton: {
            TImage* field = image(design);
            field->SetCursor(crHandPoint);
            field->SetShowHint(true);
            field->OnClick = itemClick;
            field->OnMouseMove = itemMouseMove;
            this->*kItemImages[design.slot] = field;
            ItemImages[design.slot] = field;
            break;
        }
        case DesignRole::ItemCaption: {
            TLabel* field = label(design);
            field->SetCursor(crHandPoint);
            field->SetShowHint(true);
            if (design.label.centred) {
                field->SetAlignment(TAlignment::taCenter);
                field->SetColor(clWhite);
            }
            field->SetCaption(std::string(design.label.caption));
            // The caption is the item to an assistive tool: a button that the keyboard
            // reaches in slot order; the button picture beside it is not told apart from it.
            field->SetAccessibleRole(TAccessibleRole::PushButton);
            field->SetTabStop(true);
            // AccessibleChildren sorts by this number too, so a screen reader meets the captions
            // in slot order.
            field->SetTabOrder(design.slot);
            field->OnClick = itemClick;
            field->OnMouseMove = itemMouseMove;
            this->*kItemLabels[design.slot] = field;
            ItemLabels[design.slot] = field;
            break;
        }
        case DesignRole::Copyright:
            LabelCopyright = label(design);
            LabelCopyright->SetCaption(std::string(design.label.caption));
            LabelCopyright->SetAccessibleRole(TAccessibleRole::Label);
            break;
        case DesignRole::HighlightColour:
        case DesignRole::NormalColour: {
            // A hidden label serves as a colour store: FormShow writes the setting into its font,
            // and the highlight code reads it back to colour captions and to tell whether one is
            // highlighted.
            TLabel* field = label(design);
            field->SetVisible(false);
            field->SetCaption(std::string(design.label.caption));
            (design.role == DesignRole::HighlightColour ? LabelHLColor : LabelTextColor) = field;
            break;
        }
        case DesignRole::ButtonUp:
            ImageButtonUp = pictureHolder(design);
            break;
        case DesignRole::ButtonGlow:
            ImageButtonGlow = pictureHolder(design);
            break;
        case DesignRole::RunPause:
            TimerRunPause = Create<TTimer>();
            TimerRunPause->SetName(std::string(design.name));
            // Off until a launch succeeds; ReportLaunch then enables it and its handler switches
            // it off again, so each pause fires once.
            TimerRunPause->SetEnabled(false);
            // Holds only until FormShow sets the interval from Settings.RunDelay.
            TimerRunPause->SetInterval(3000);
            TimerRunPause->OnTimer = [this](TObject* sender) { TimerRunPauseTimer(sender); };
            break;
        }
    }
}
