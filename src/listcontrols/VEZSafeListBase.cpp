#include "listcontrols/VEZSafeListBase.h"

#include <QChar>
#include <cmath>

#include "foundation/ErrorTrail.h"
#include "platform/QxError.h"
#include "platform/Windows.h"
#include "platform/forms/FormsComboBox.h"
#include "platform/framework/PropertyBag.h"
#include "platform/framework/Twips.h"
#include "platform/framework/VBControlExtender.h"
#include "platform/stdcontrols/StdComboBox.h"

using platform::ComboBoxCore;
using platform::FormsComboBox;
using platform::PropertyBag;
using platform::StdComboBox;

namespace {

// A 16-bit value from a count or position; past the range raises 6.
qint16 toInt16(qint64 value) {
  if (value < -32768 || value > 32767) raiseError(ErrorNumber::Overflow);
  return static_cast<qint16>(value);
}

// An event parameter as a 16-bit integer: numbers rounded to the nearest (halves to even), a
// numeric text read as a number; anything else raises 13, a missing parameter 9.
qint16 parameterAsInt16(const QVariantList& parameters, qsizetype position) {
  if (position >= parameters.size()) raiseError(ErrorNumber::SubscriptOutOfRange);
  const QVariant& value = parameters.at(position);
  bool ok = false;
  const double number = value.typeId() == QMetaType::QString
                            ? value.toString().trimmed().toDouble(&ok)
                            : value.toDouble(&ok);
  if (!ok || !value.isValid()) raiseError(ErrorNumber::TypeMismatch);
  const double rounded = std::nearbyint(number);
  if (rounded < -32768 || rounded > 32767) raiseError(ErrorNumber::Overflow);
  return static_cast<qint16>(rounded);
}

bool storedBool(const PropertyBag& bag, const QString& key, bool defaultValue) {
  const QVariant value = bag.ReadProperty(key, defaultValue);
  if (!value.canConvert<bool>()) raiseError(ErrorNumber::TypeMismatch);
  return value.toBool();
}

QFont storedFont(const PropertyBag& bag, const QString& key, const QFont& defaultValue) {
  const QVariant value = bag.ReadProperty(key, defaultValue);
  if (value.typeId() != QMetaType::QFont) raiseError(ErrorNumber::TypeMismatch);
  return value.value<QFont>();
}

QString storedText(const PropertyBag& bag, const QString& key) {
  const QVariant value = bag.ReadProperty(key, QString());
  if (!value.canConvert<QString>()) raiseError(ErrorNumber::TypeMismatch);
  return value.toString();
}

}  // namespace

VEZSafeListBase::VEZSafeListBase(const QString& objectName, qint32 style,
                                 const QString& initialText, QWidget* parent)
    : UserControl(parent), cboStandard(new StdComboBox(this)), objectName_(objectName) {
  // The design: the control 4800 x 3600 twips, cboStandard at 0, 0, 1755 x 315. A plain resize:
  // the handler runs when the container first sizes or shows the control.
  resize(platform::twips::toPixelsX(this, 4800), platform::twips::toPixelsY(this, 3600));
  cboStandard->setObjectName(QStringLiteral("cboStandard"));
  cboStandard->setStyle(style);
  cboStandard->move(0, 0);
  cboStandard->setWidth(1755);
  cboStandard->setHeight(315);
  if (!initialText.isEmpty()) cboStandard->setText(initialText);
  setFocusProxy(cboStandard);  // the keyboard goes to the combo that is shown
  connect(cboStandard, &StdComboBox::Change, this, &VEZSafeListBase::cboStandard_Change);
  connect(cboStandard, &StdComboBox::Click, this, &VEZSafeListBase::cboStandard_Click);
  connect(cboStandard, &StdComboBox::KeyDown, this, &VEZSafeListBase::cboStandard_KeyDown);
  connect(cboStandard, &StdComboBox::KeyPress, this, &VEZSafeListBase::cboStandard_KeyPress);
  connect(cboStandard, &StdComboBox::KeyUp, this, &VEZSafeListBase::cboStandard_KeyUp);
}

// Terminate also runs when the control is deleted without Destroy().
VEZSafeListBase::~VEZSafeListBase() { runTerminate(); }

QString VEZSafeListBase::entry(const char* procedure) const {
  return objectName_ + QStringLiteral("::") + QLatin1String(procedure);
}

FormsComboBox* VEZSafeListBase::formsCombo() const {
  return m_cboForms ? qobject_cast<FormsComboBox*>(m_cboForms->object()) : nullptr;
}

FormsComboBox& VEZSafeListBase::forms() const {
  FormsComboBox* combo = formsCombo();
  if (!combo) raiseError(ErrorNumber::ObjectNotSet);
  return *combo;
}

ComboBoxCore& VEZSafeListBase::active() const {
  if (!m_objActive) raiseError(ErrorNumber::ObjectNotSet);
  return *m_objActive;
}

// --- Members --------------------------------------------------------------------------------------

void VEZSafeListBase::AddItem(const QString& Item) {
  trail::passOn(entry("AddItem"), [&] {
    if (m_cboForms) forms().AddItem(Item);
    cboStandard->AddItem(Item);
  });
}

void VEZSafeListBase::AddItem(const QString& Item, qint16 Index) {
  trail::passOn(entry("AddItem"), [&] {
    if (m_cboForms) forms().AddItem(Item, Index);
    cboStandard->AddItem(Item, Index);
  });
}

void VEZSafeListBase::Clear() {
  trail::passOn(entry("Clear"), [&] {
    if (m_cboForms) forms().Clear();
    cboStandard->Clear();
  });
}

bool VEZSafeListBase::Enabled() const {
  return trail::passOn(entry("Enabled[Get]"), [&] { return cboStandard->Enabled(); });
}

void VEZSafeListBase::setEnabled(bool New_Enabled) {
  trail::passOn(entry("Enabled[Let]"), [&] {
    if (m_cboForms) forms().setEnabled(New_Enabled);
    cboStandard->setEnabled(New_Enabled);
    PropertyChanged(QStringLiteral("Enabled"));
  });
}

QFont VEZSafeListBase::Font() const {
  return trail::passOn(entry("Font[Get]"), [&] { return cboStandard->Font(); });
}

void VEZSafeListBase::setFont(const QFont& New_Font) {
  trail::passOn(entry("Font[Set]"), [&] {
    if (m_cboForms) forms().setFont(New_Font);
    cboStandard->setFont(New_Font);
    UserControl_Resize();
    PropertyChanged(QStringLiteral("Font"));
  });
}

QString VEZSafeListBase::List(qint16 Index) const {
  return trail::passOn(entry("List[Get]"), [&] { return cboStandard->List(Index); });
}

void VEZSafeListBase::setList(qint16 Index, const QString& New_List) {
  trail::passOn(entry("List[Let]"), [&] {
    if (m_cboForms) forms().setList(Index, New_List);
    cboStandard->setList(Index, New_List);
    PropertyChanged(QStringLiteral("List"));
  });
}

qint16 VEZSafeListBase::ListCount() const {
  return trail::passOn(entry("ListCount[Get]"), [&] { return toInt16(cboStandard->ListCount()); });
}

qint16 VEZSafeListBase::ListIndex() const {
  return trail::passOn(entry("ListIndex[Get]"), [&] { return toInt16(active().ListIndex()); });
}

void VEZSafeListBase::setListIndex(qint16 New_ListIndex) {
  trail::passOn(entry("ListIndex[Let]"), [&] {
    if (m_cboForms) forms().setListIndex(New_ListIndex);
    cboStandard->setListIndex(New_ListIndex);
    PropertyChanged(QStringLiteral("ListIndex"));
  });
}

bool VEZSafeListBase::Locked() const {
  return trail::passOn(entry("Locked[Get]"), [&] { return cboStandard->Locked(); });
}

void VEZSafeListBase::setLocked(bool New_Locked) {
  trail::passOn(entry("Locked[Let]"), [&] {
    if (m_cboForms) forms().setLocked(New_Locked);
    cboStandard->setLocked(New_Locked);
    PropertyChanged(QStringLiteral("Locked"));
  });
}

void VEZSafeListBase::RemoveItem(qint16 Index) {
  trail::passOn(entry("RemoveItem"), [&] {
    if (m_cboForms) forms().RemoveItem(Index);
    cboStandard->RemoveItem(Index);
  });
}

QString VEZSafeListBase::Text() const {
  return trail::passOn(entry("Text[Get]"), [&] { return active().Text(); });
}

void VEZSafeListBase::writeText(const QString& New_Text) {
  if (m_cboForms) forms().setText(New_Text);
  cboStandard->setText(New_Text);
  PropertyChanged(QStringLiteral("Text"));
}

// --- Workspace test -------------------------------------------------------------------------------

bool VEZSafeListBase::InVezWorkspace(QWidget* hWnd) {
  return trail::passOn(entry("InVezWorkspace"), [&]() -> bool {
    // The system hands the class name over in a buffer of 80 characters, NUL-terminated.
    QString sClassName = platform::windows::windowClassName(hWnd).left(79);
    const qsizetype nul = sClassName.indexOf(QChar(u'\0'));
    if (nul >= 0) sClassName.truncate(nul);
    if (sClassName == QLatin1String("WorkSpaceClass")) return true;
    if (!hWnd) return false;
    return InVezWorkspace(platform::windows::parentWindow(hWnd));
  });
}

// --- Handlers of the container --------------------------------------------------------------------

void VEZSafeListBase::UserControl_Initialize() {
  trail::logAndPassOn(entry("UserControl_Initialize"), [&] {
    m_objActive = cboStandard;
    // Without a Forms combo the control works with cboStandard alone, in the workspace too.
    trail::ignore([&] {
      m_cboForms = Controls().Add(QStringLiteral("Forms.ComboBox.1"),
                                  QStringLiteral("cboFormsCombo"));
    });
    if (m_cboForms) {
      connect(m_cboForms, &platform::VBControlExtender::ObjectEvent, this,
              &VEZSafeListBase::m_cboForms_ObjectEvent);
      prepareFormsCombo(forms());
    }
  });
}

void VEZSafeListBase::UserControl_Paint() {
  trail::endTrail(this, entry("UserControl_Paint"), [&] {
    if (InVezWorkspace(hWnd()) && m_cboForms) {
      m_objActive = &forms();
      cboStandard->setVisible(false);
      m_cboForms->setVisible(true);
      setFocusProxy(&forms());
    }
  });
}

void VEZSafeListBase::UserControl_Resize() {
  // Statement by statement: the control ends with the height cboStandard keeps for its font.
  if (m_cboForms) {
    trail::ignore([&] { m_cboForms->setWidth(Width()); });
    trail::ignore([&] { m_cboForms->setHeight(Height()); });
    trail::ignore([&] { setHeight(m_cboForms->Height()); });
  }
  trail::ignore([&] { cboStandard->setWidth(Width()); });
  trail::ignore([&] { cboStandard->setHeight(Height()); });
  trail::ignore([&] { setHeight(cboStandard->Height()); });
}

void VEZSafeListBase::UserControl_ReadProperties(const PropertyBag& PropBag) {
  trail::endTrail(this, entry("UserControl_ReadProperties"), [&] {
    const QFont ambientFont = Ambient().Font;
    if (m_cboForms) {
      FormsComboBox& combo = forms();
      combo.setEnabled(storedBool(PropBag, QStringLiteral("Enabled"), true));
      combo.setFont(storedFont(PropBag, QStringLiteral("Font"), ambientFont));
      combo.setLocked(storedBool(PropBag, QStringLiteral("Locked"), false));
      if (readsStoredText()) combo.setText(storedText(PropBag, QStringLiteral("Text")));
    }
    cboStandard->setEnabled(storedBool(PropBag, QStringLiteral("Enabled"), true));
    cboStandard->setFont(storedFont(PropBag, QStringLiteral("Font"), ambientFont));
    cboStandard->setLocked(storedBool(PropBag, QStringLiteral("Locked"), false));
    if (readsStoredText()) cboStandard->setText(storedText(PropBag, QStringLiteral("Text")));
  });
}

void VEZSafeListBase::UserControl_WriteProperties(PropertyBag& PropBag) {
  trail::endTrail(this, entry("UserControl_WriteProperties"), [&] {
    PropBag.WriteProperty(QStringLiteral("Enabled"), cboStandard->Enabled(), true);
    PropBag.WriteProperty(QStringLiteral("Font"), cboStandard->Font(), Ambient().Font);
    PropBag.WriteProperty(QStringLiteral("Locked"), cboStandard->Locked(), false);
    PropBag.WriteProperty(QStringLiteral("Text"), cboStandard->Text(), QString());
  });
}

void VEZSafeListBase::UserControl_Terminate() {
  trail::onlyLog(entry("UserControl_Terminate"), [&] {
    if (m_cboForms) {
      Controls().Remove(QStringLiteral("cboFormsCombo"));
      m_cboForms = nullptr;
    }
  });
}

// --- Forwarding of the combos' events -------------------------------------------------------------

void VEZSafeListBase::cboStandard_Change() {
  trail::endTrail(this, entry("cboStandard_Change"), [&] {
    if (m_objActive == cboStandard) emit Change();
  });
}

void VEZSafeListBase::cboStandard_Click() {
  trail::endTrail(this, entry("cboStandard_Click"), [&] {
    if (m_objActive != cboStandard) return;
    emit Change();
    emit Click();
  });
}

void VEZSafeListBase::cboStandard_KeyDown(qint16& KeyCode, qint16& Shift) {
  trail::endTrail(this, entry("cboStandard_KeyDown"), [&] {
    if (m_objActive == cboStandard) emit KeyDown(KeyCode, Shift);
  });
}

void VEZSafeListBase::cboStandard_KeyPress(qint16& KeyAscii) {
  trail::endTrail(this, entry("cboStandard_KeyPress"), [&] {
    if (m_objActive == cboStandard) emit KeyPress(KeyAscii);
  });
}

void VEZSafeListBase::cboStandard_KeyUp(qint16& KeyCode, qint16& Shift) {
  trail::endTrail(this, entry("cboStandard_KeyUp"), [&] {
    if (m_objActive == cboStandard) emit KeyUp(KeyCode, Shift);
  });
}

void VEZSafeListBase::m_cboForms_ObjectEvent(const QString& EventName, QVariantList& Parameters) {
  trail::endTrail(this, entry("m_cboForms_ObjectEvent"), [&] {
    if (!m_cboForms || m_objActive != formsCombo()) return;
    if (EventName == QLatin1String("Click")) {
      emit Click();
    } else if (EventName == QLatin1String("Change")) {
      if (formsChangeResetsMatchEntry())
        forms().setMatchEntry(FormsComboBox::kMatchEntryNone);
      emit Change();
    } else if (EventName == QLatin1String("KeyDown")) {
      // Local copies: what the host writes does not go back to the Forms combo.
      qint16 KeyCode = parameterAsInt16(Parameters, 0);
      qint16 Shift = parameterAsInt16(Parameters, 1);
      emit KeyDown(KeyCode, Shift);
    } else if (EventName == QLatin1String("KeyPress")) {
      qint16 KeyAscii = parameterAsInt16(Parameters, 0);
      emit KeyPress(KeyAscii);
    }
  });
}

void VEZSafeListBase::UserControl_KeyUp(qint16& KeyCode, qint16& Shift) {
  trail::endTrail(this, entry("UserControl_KeyUp"), [&] {
    if (m_cboForms && m_objActive == formsCombo()) emit KeyUp(KeyCode, Shift);
  });
}
