// Names in SQL statements. Every column, attribute and alias name that a statement holds goes
// through SqlName, so a name that the archive allows but SQL would misread (a blank, a bracket,
// a leading digit, a keyword-like character) cannot break or change the statement.
#pragma once

#include <QString>

// A plain identifier (not empty, only ASCII letters, digits and underscores, not beginning with a
// digit) is returned as it stands; any other name is returned in square brackets with each "]"
// doubled ("Alarm Tag" -> "[Alarm Tag]", "a]b" -> "[a]]b]", "" -> "[]").
QString SqlName(const QString& sName);
