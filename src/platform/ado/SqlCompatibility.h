// The compatibility step between the statements, written for SQL Server, and SQLite. A small
// tokenizer that knows string literals ('...' with '' inside), double-quoted names ("..." with ""),
// bracketed names ([...] with ]] inside) and comments (-- to the line end, /* ... */) finds the
// four T-SQL forms SQLite lacks or reads otherwise and rewrites exactly those:
//   - "SELECT [DISTINCT|ALL] TOP n ..." and "TOP (n)": the TOP clause is removed and " LIMIT n" is
//     put at the end of that SELECT's level, i.e. before the parenthesis that closes the level, a
//     ";" at that level, or the end of the text. (A TOP followed by PERCENT or WITH TIES is left as
//     it stands, and SQLite rejects it.)
//   - the ODBC time-stamp escape {ts 'YYYY-MM-DD HH:MM:SS[.f]'}: a text literal in the archive's
//     stored form 'YYYY-MM-DD HH:MM:SS.fff', so that it compares with stored stamps as SQL Server
//     compares date-times;
//   - a bracketed name holding a doubled "]": the same name in back-quotes, each back-quote doubled
//     (SQLite's brackets end at the first "]"; a double-quoted name that matches no column would
//     be read as a string literal, a back-quoted one never is). Other bracketed names are
//     SQLite's own and stay;
//   - an ORDER BY term that is one bare or bracketed name (ASC or DESC may follow) and equals, letter
//     case ignored, the output name of exactly one item of the select list of its own SELECT
//     level (the first query's list for a compound), that item being written qualifier.name or
//     qualifier.[name] without alias, or with "AS name": the item's position number. SQL Server
//     binds such a name to that item before the FROM tables; SQLite would resolve it against the
//     tables and find it ambiguous when two of them have a column of that name. A level whose
//     list has a * item or an item with an alias not written with AS leaves its names alone.
// Nothing inside literals, quoted or bracketed names or comments is touched (a bracketed name is
// kept, back-quoted, or as an ORDER BY term replaced whole by its item's position), and nothing
// else is rewritten: a statement SQL Server would reject still fails.
#pragma once

#include <QString>

namespace ado {

// The statement in SQLite's dialect.
// Raises QxError (-2147467259) for a {ts ...} escape whose content is no valid time stamp.
QString toSqliteDialect(const QString& statement);

}  // namespace ado
