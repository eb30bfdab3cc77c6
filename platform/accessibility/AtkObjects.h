#pragma once

typedef struct _AtkObject AtkObject;
typedef struct _AtkKeyEventStruct AtkKeyEventStruct;
struct AtkLibrary;
struct AtkNode;
class AtkAccessibility;

// The GObject side of the tree: ATK object types whose answers come from the layer's nodes.

// The application's object is a plain one; a control's also has a box on the screen and
// actions, and a window's also the window's signals.
enum class AtkKind { Application, Control, Window };

// A new object for a node (one reference, the caller's).
AtkObject* NewAtkObject(const AtkLibrary& atk, AtkAccessibility& layer, AtkNode& node, AtkKind kind);
// The object answers as an object whose control is gone, from now on.
void DetachAtkObject(AtkObject* object);
// Makes the layer's application the root ATK and its bridge ask for (null: none), and names
// the toolkit.
void ServeAsRoot(const AtkLibrary& atk, AtkAccessibility* layer);
// Hands a key event to the listeners the bridge added; true when one took the key.
bool TellKeyEvent(AtkKeyEventStruct* event);
// Whether the bridge listens for the windows' events yet; the layer serving as the root
// hears when it begins (WindowEventsHooked).
bool WindowEventsHeard();
