// Names in SQL statements. Every column, attribute and alias name that a statement holds goes
// through SqlName, so a name that the archive allows but SQL would misread (a blank, a bracket,
// a leading digit, a reserved word) cannot break or change the statement.
#pragma once

#include <QString>

// A plain identifier (not empty, only letters, decimal digits and underscores, Unicode letters
// and digits included, not beginning with a digit, and not a reserved word of T-SQL or of
// SQLite in any letter case) is returned as it stands; any other name is returned in square
// brackets with each "]" doubled ("Alarm Tag" -> "[Alarm Tag]", "a]b" -> "[a]]b]", "Order" ->
// "[Order]", "" -> "[]").
QString SqlName(const QString& sName);

// Whether the word is a reserved word of T-SQL or of SQLite (letter case ignored).
bool IsSqlReservedWord(QStringView word);
