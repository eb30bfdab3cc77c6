#include "menu/Main.h"

#include <tuple>

namespace {

// The caption the copyright line has until the settings replace it; seen only when the
// settings stop before it is set.
constexpr const char* kDesignCopyright = "Copyright \u00A9 1999-2001. All rights reserved.";

void SetFont(TLabel* label, int height, bool bold, TColor color)
{
    label->Font().SetName("Arial");
    label->Font().SetHeight(height);
    label->Font().SetBold(bold);
    label->Font().SetColor(color);
}

}  // namespace

// The window definition: every component with its design properties, in creation order,
// which is also the stacking order (a later one lies above an earlier one).
void TFormPreinstaller::CreateComponents()
{
    SetBounds(282, 173, 600, 400);
    SetColor(clBlack);
    OnShow = [this](TObject* sender) { FormShow(sender); };
    OnKeyDown = [this](TObject* sender, TKey key, TShiftState shift) { FormKeyDown(sender, key, shift); };

    const TNotifyEvent itemClick = [this](TObject* sender) { ImageActionClick(sender); };
    const TMouseMoveEvent itemMouseMove = [this](TObject* sender, TShiftState shift, int x, int y) {
        LabelMouseMove(sender, shift, x, y);
    };
    auto image = [this](TImage*& field, const char* name, int left, int top, int width, int height, int tag) {
        field = Create<TImage>();
        field->SetName(name);
        field->SetParent(PanelBackground);
        field->SetBounds(left, top, width, height);
        field->SetTag(tag);
    };
    auto label = [this](TLabel*& field, const char* name, int left, int top, int width, int height, int tag,
                        bool autoSize) {
        field = Create<TLabel>();
        field->SetName(name);
        field->SetParent(PanelBackground);
        field->SetAutoSize(autoSize);
        field->SetBounds(left, top, width, height);
        field->SetTag(tag);
        field->SetTransparent(true);
    };
    auto itemImage = [&](TImage*& field, const char* name, int left, int top, int tag) {
        image(field, name, left, top, 76, 44, tag);
        field->SetCenter(true);
        field->SetCursor(crHandPoint);
        field->SetShowHint(true);
        field->OnClick = itemClick;
        field->OnMouseMove = itemMouseMove;
    };
    auto itemLabel = [&](TLabel*& field, const char* name, int left, int top, int width, int tag, const char* caption,
                         bool groupOne) {
        label(field, name, left, top, width, 19, tag, groupOne);
        SetFont(field, 16, true, clAqua);
        field->SetCursor(crHandPoint);
        field->SetShowHint(true);
        if (!groupOne) {
            field->SetAlignment(TAlignment::taCenter);
            field->SetColor(clWhite);
        }
        field->SetCaption(caption);
        // The caption is the item to an assistive tool: a button that the keyboard reaches
        // in slot order; the button picture beside it is not told apart from it.
        field->SetAccessibleRole(TAccessibleRole::PushButton);
        field->SetTabStop(true);
        field->SetTabOrder(tag);
        field->OnClick = itemClick;
        field->OnMouseMove = itemMouseMove;
    };

    PanelBackground = Create<TPanel>();
    PanelBackground->SetName("PanelBackground");
    PanelBackground->SetParent(this);
    PanelBackground->SetBounds(0, 0, 600, 400);
    PanelBackground->SetColor(clBtnFace);

    image(ImageBackground, "ImageBackground", 0, 0, 600, 400, 0);
    ImageBackground->OnMouseMove = [this](TObject* sender, TShiftState shift, int x, int y) {
        ImageBackgroundMouseMove(sender, shift, x, y);
    };
    itemImage(ImageActionOne, "ImageActionOne", 99, 241, 0);
    itemImage(ImageActionTwo, "ImageActionTwo", 99, 275, 1);

    label(LabelCopyright, "LabelCopyright", 143, 164, 246, 14, 0, true);
    SetFont(LabelCopyright, 11, false, clAqua);
    LabelCopyright->SetCaption(kDesignCopyright);
    LabelCopyright->SetAccessibleRole(TAccessibleRole::Label);

    // The two colour carriers are never shown, so they keep their design boxes rather than
    // measure their captions: that would load a font only for them.
    label(LabelHLColor, "LabelHLColor", 176, 8, 81, 14, 0, false);
    LabelHLColor->SetVisible(false);
    SetFont(LabelHLColor, 11, true, clWhite);
    LabelHLColor->SetCaption("Highlight Color");

    itemImage(ImageActionThree, "ImageActionThree", 99, 309, 2);

    label(LabelTextColor, "LabelTextColor", 176, 24, 84, 14, 0, false);
    LabelTextColor->SetVisible(false);
    SetFont(LabelTextColor, 11, true, clAqua);
    LabelTextColor->SetCaption("LabelTextColor");

    for (auto [field, name, left] : {std::tuple{&ImageButtonUp, "ImageButtonUp", 266}, {&ImageButtonGlow, "ImageButtonGlow", 344}}) {
        image(*field, name, left, 13, 76, 44, 0);
        (*field)->SetVisible(false);
        (*field)->SetCenter(true);
        (*field)->SetCursor(crHandPoint);
        (*field)->OnMouseMove = itemMouseMove;
    }

    itemImage(ImageActionFive, "ImageActionFive", 467, 327, 4);
    itemLabel(LabelActionFive, "LabelActionFive", 480, 335, 49, 4, "5", false);
    itemLabel(LabelActionThree, "LabelActionThree", 172, 317, 97, 2, "Action Three", true);
    itemLabel(LabelActionTwo, "LabelActionTwo", 172, 283, 86, 1, "Action Two", true);
    itemLabel(LabelActionOne, "LabelActionOne", 172, 249, 84, 0, "Action One", true);
    itemImage(ImageActionFour, "ImageActionFour", 467, 279, 3);
    itemLabel(LabelActionFour, "LabelActionFour", 480, 287, 49, 3, "4", false);

    TimerRunPause = Create<TTimer>();
    TimerRunPause->SetName("TimerRunPause");
    TimerRunPause->SetEnabled(false);
    TimerRunPause->SetInterval(3000);
    TimerRunPause->OnTimer = [this](TObject* sender) { TimerRunPauseTimer(sender); };
}
