// The pictures of the control's toolbar buttons, drawn at run time so that the library carries no
// image files. Each function paints its glyph in a 16 x 16 pixel frame (and at twice that size for
// screens with a device pixel ratio of 2) and returns it as an icon; the style derives the
// disabled look from it.
//
// The Run and Stop buttons have two faces each. Face 0 is the button that offers its action (a
// green run triangle, a red stop square on a plain ground); face 1 shows the state that is already
// in force (the same glyph greyed on a sunken, darker ground), so that while automatic refresh is
// on the Run spot looks pressed and while it is off the Stop spot does.
#pragma once

#include <QIcon>

namespace ToolbarPictures {

// The Stop AutoRefresh button; nIndex 0 or 1 picks the face (any other value is face 1).
QIcon StopPicture(int nIndex);
// The Run AutoRefresh button; nIndex 0 or 1 picks the face (any other value is face 1).
QIcon RunPicture(int nIndex);

QIcon RefreshNowPicture();  // circular arrow
QIcon BackPicture();        // arrow pointing left
QIcon SavePicture();        // disk
QIcon FilterPicture();      // funnel
QIcon SortOrderPicture();   // up and down arrows beside lines
QIcon ColumnsPicture();     // table with column bars
QIcon CopyPicture();        // two sheets
QIcon PrintPicture();       // printer

}  // namespace ToolbarPictures
