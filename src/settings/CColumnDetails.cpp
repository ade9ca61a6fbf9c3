// CColumnDetails is a plain record and its collection is inline; this unit keeps the header
// compiled on its own.
#include "settings/CColumnDetails.h"
