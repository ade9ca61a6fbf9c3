#include "platform/ado/AdoErrors.h"

#include "platform/QxError.h"

namespace ado {

void raiseAdoError(qint32 number, const QString& description) {
  throw QxError(number, description);
}

}  // namespace ado
