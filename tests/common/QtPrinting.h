// Qt values written as text in test failure messages, in every test program: GoogleTest finds
// these by argument-dependent lookup (the global namespace, where the Qt classes live). The test
// support's build hands this header to every test source (-include), since GoogleTest's printers
// are templates made in each source: one that some sources of a program saw and others did not
// would print a QString as its bytes, or as text, depending on which copy the linker kept.
#pragma once

#include <QDebug>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// "text": the UTF-8 text between double quotes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// {first, second}
inline void PrintTo(const QStringList& list, std::ostream* out) {
  *out << '{' << list.join(QStringLiteral(", ")).toStdString() << '}';
}
// As QDebug writes it: QVariant(int, 5), QVariant(QString, "text").
inline void PrintTo(const QVariant& value, std::ostream* out) {
  QString text;
  QDebug(&text).nospace() << value;
  *out << text.toStdString();
}
