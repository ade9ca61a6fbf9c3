// The container's wrapper of a child control created at run time (ControlCollection::Add): the
// child object, its visibility and size, and one generic event that carries, for every event the
// child raises, the event's name and its parameters by position.
//
// Parameters travel as a QVariantList passed by reference: a handler may write into an entry
// that the child reads back (a key code set to 0, for example); each child documents which. The
// signal must be connected directly (the list lives on the raiser's stack).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QWidget>

namespace platform {

class VBControlExtender : public QObject {
  Q_OBJECT

 public:
  VBControlExtender(const QString& name, QObject* parent);

  // The child control itself (the creatable class's widget). Null once it is destroyed.
  QWidget* object() const { return object_; }
  QString Name() const { return name_; }

  // The child's own visibility (shown when its container is shown).
  bool Visible() const;
  void setVisible(bool New_Visible);

  // Position and size in twips (framework/Twips.h). A child may keep a height of its own; Height
  // reads back what it kept.
  qint32 Left() const;
  void setLeft(qint32 twips);
  qint32 Top() const;
  void setTop(qint32 twips);
  qint32 Width() const;
  void setWidth(qint32 twips);
  qint32 Height() const;
  void setHeight(qint32 twips);

  // Raises ObjectEvent; called by the child's registration glue for each of its events.
  void raiseObjectEvent(const QString& EventName, QVariantList& Parameters);

  // Attaches the created child (ControlCollection only).
  void attach(QWidget* object) { object_ = object; }

 signals:
  void ObjectEvent(const QString& EventName, QVariantList& Parameters);

 private:
  QWidget& child() const;  // raises 91 when the child is gone

  QString name_;              // the name given to ControlCollection::Add
  QPointer<QWidget> object_;  // the child, owned by the user control's widget tree
};

}  // namespace platform
