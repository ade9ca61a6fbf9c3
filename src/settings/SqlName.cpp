#include "settings/SqlName.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The reserved words of T-SQL and the keywords of SQLite, merged, in upper case and sorted
// (ASCII order) for a binary search. A name that is one of them would be read as the keyword by
// one of the two databases, so it is always bracketed; the union keeps a statement valid on both.
constexpr std::array<std::string_view, 252> kReservedWords = {
    "ABORT", "ACTION", "ADD", "AFTER", "ALL", "ALTER", "ALWAYS", "ANALYZE", "AND", "ANY", "AS",
    "ASC", "ATTACH", "AUTHORIZATION", "AUTOINCREMENT", "BACKUP", "BEFORE", "BEGIN", "BETWEEN",
    "BREAK", "BROWSE", "BULK", "BY", "CASCADE", "CASE", "CAST", "CHECK", "CHECKPOINT", "CLOSE",
    "CLUSTERED", "COALESCE", "COLLATE", "COLUMN", "COMMIT", "COMPUTE", "CONFLICT", "CONSTRAINT",
    "CONTAINS", "CONTAINSTABLE", "CONTINUE", "CONVERT", "CREATE", "CROSS", "CURRENT",
    "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_USER", "CURSOR", "DATABASE",
    "DBCC", "DEALLOCATE", "DECLARE", "DEFAULT", "DEFERRABLE", "DEFERRED", "DELETE", "DENY",
    "DESC", "DETACH", "DISK", "DISTINCT", "DISTRIBUTED", "DO", "DOUBLE", "DROP", "DUMP", "EACH",
    "ELSE", "END", "ERRLVL", "ESCAPE", "EXCEPT", "EXCLUDE", "EXCLUSIVE", "EXEC", "EXECUTE",
    "EXISTS", "EXIT", "EXPLAIN", "EXTERNAL", "FAIL", "FETCH", "FILE", "FILLFACTOR", "FILTER",
    "FIRST", "FOLLOWING", "FOR", "FOREIGN", "FREETEXT", "FREETEXTTABLE", "FROM", "FULL",
    "FUNCTION", "GENERATED", "GLOB", "GOTO", "GRANT", "GROUP", "GROUPS", "HAVING", "HOLDLOCK",
    "IDENTITY", "IDENTITYCOL", "IDENTITY_INSERT", "IF", "IGNORE", "IMMEDIATE", "IN", "INDEX",
    "INDEXED", "INITIALLY", "INNER", "INSERT", "INSTEAD", "INTERSECT", "INTO", "IS", "ISNULL",
    "JOIN", "KEY", "KILL", "LAST", "LEFT", "LIKE", "LIMIT", "LINENO", "LOAD", "MATCH",
    "MATERIALIZED", "MERGE", "NATIONAL", "NATURAL", "NO", "NOCHECK", "NONCLUSTERED", "NOT",
    "NOTHING", "NOTNULL", "NULL", "NULLIF", "NULLS", "OF", "OFF", "OFFSET", "OFFSETS", "ON",
    "OPEN", "OPENDATASOURCE", "OPENQUERY", "OPENROWSET", "OPENXML", "OPTION", "OR", "ORDER",
    "OTHERS", "OUTER", "OVER", "PARTITION", "PERCENT", "PIVOT", "PLAN", "PRAGMA", "PRECEDING",
    "PRECISION", "PRIMARY", "PRINT", "PROC", "PROCEDURE", "PUBLIC", "QUERY", "RAISE",
    "RAISERROR", "RANGE", "READ", "READTEXT", "RECONFIGURE", "RECURSIVE", "REFERENCES",
    "REGEXP", "REINDEX", "RELEASE", "RENAME", "REPLACE", "REPLICATION", "RESTORE", "RESTRICT",
    "RETURN", "RETURNING", "REVERT", "REVOKE", "RIGHT", "ROLLBACK", "ROW", "ROWCOUNT",
    "ROWGUIDCOL", "ROWS", "RULE", "SAVE", "SAVEPOINT", "SCHEMA", "SECURITYAUDIT", "SELECT",
    "SEMANTICKEYPHRASETABLE", "SEMANTICSIMILARITYDETAILSTABLE", "SEMANTICSIMILARITYTABLE",
    "SESSION_USER", "SET", "SETUSER", "SHUTDOWN", "SOME", "STATISTICS", "SYSTEM_USER", "TABLE",
    "TABLESAMPLE", "TEMP", "TEMPORARY", "TEXTSIZE", "THEN", "TIES", "TO", "TOP", "TRAN",
    "TRANSACTION", "TRIGGER", "TRUNCATE", "TRY_CONVERT", "TSEQUAL", "UNBOUNDED", "UNION",
    "UNIQUE", "UNPIVOT", "UPDATE", "UPDATETEXT", "USE", "USER", "USING", "VACUUM", "VALUES",
    "VARYING", "VIEW", "VIRTUAL", "WAITFOR", "WHEN", "WHERE", "WHILE", "WINDOW", "WITH",
    "WITHIN", "WITHOUT", "WRITETEXT",
};

constexpr bool isSortedAndUnique() {
  for (size_t i = 1; i < kReservedWords.size(); ++i)
    if (!(kReservedWords[i - 1] < kReservedWords[i])) return false;
  return true;
}
static_assert(isSortedAndUnique(), "the reserved words must stay sorted for the search");

constexpr size_t kLongestReservedWord = 30;

bool isPlainIdentifier(const QString& sName) {
  if (sName.isEmpty()) return false;
  for (qsizetype i = 0; i < sName.size(); ++i) {
    const qsizetype begin = i;
    char32_t c = sName[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < sName.size() && sName[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(sName[i], sName[i + 1]);
      ++i;
    }
    // A lone surrogate is neither letter nor digit.
    const bool letter = c == U'_' || QChar::isLetter(c);
    const bool digit = QChar::isDigit(c);
    if (!letter && !(digit && begin > 0)) return false;
  }
  return !IsSqlReservedWord(sName);
}

}  // namespace

bool IsSqlReservedWord(QStringView word) {
  if (word.isEmpty() || size_t(word.size()) > kLongestReservedWord) return false;
  char upper[kLongestReservedWord];
  for (qsizetype i = 0; i < word.size(); ++i) {
    const char16_t c = word[i].unicode();
    if (c >= u'a' && c <= u'z')
      upper[i] = char(c - u'a' + u'A');
    else if ((c >= u'A' && c <= u'Z') || c == u'_')
      upper[i] = char(c);
    else
      return false;  // every reserved word is ASCII letters and underscores
  }
  return std::binary_search(kReservedWords.begin(), kReservedWords.end(),
                            std::string_view(upper, size_t(word.size())));
}

QString SqlName(const QString& sName) {
  if (isPlainIdentifier(sName)) return sName;
  QString quoted = sName;
  quoted.replace(u']', QStringLiteral("]]"));
  return QChar(u'[') + quoted + QChar(u']');
}
