// Reading one registry value given as one path: the root key's name, "\", the key path (key
// names separated by "\"), "\", the value name; a path ending in "\" names the key's default
// value. Only reading is offered.
#pragma once

#include <QString>

namespace modRegistry {

// Splits the path, reads the value into sValue and returns true; returns false with sValue empty
// when the key cannot be opened or the value cannot be read (missing, or longer than 1024 bytes
// with its end). Raises error -1, description "modRegistry::ReadRegValue() modRegistry::
// SplitRegKeyName() Illegal registry key name", for a path that is not well formed.
bool ReadRegValue(const QString& sPath, QString& sValue);

// Splits the path into its root's handle, the key path (appended to what sKeyPath holds, without
// a final "\") and the value name. Returns true; raises error -1 "Illegal registry key name"
// (behind its entry "modRegistry::SplitRegKeyName()") for a path without "\", a root that is not
// one of the full root names, or an empty key path. Never returns false.
bool SplitRegKeyName(const QString& sPath, quint32& hRoot, QString& sKeyPath, QString& sValueName);

// The handle of a full root name ("HKEY_CLASSES_ROOT" 0x80000000, "HKEY_CURRENT_USER" ..01,
// "HKEY_LOCAL_MACHINE" ..02, "HKEY_USERS" ..03, "HKEY_CURRENT_CONFIG" ..05, "HKEY_DYN_DATA" ..06)
// compared without regard to case; 0 for any other name, short forms included.
quint32 HKeyNameToHandle(const QString& sName);

// Reads the value sValueName of the key sKeyPath under hRoot. Ignores errors. Returns false with
// sValue empty when the key cannot be opened or the value cannot be read; otherwise true with
// sValue set for a text (REG_SZ), set to "&h" and the number's hexadecimal digits, upper case,
// without leading zeros, for a 32-bit number (REG_DWORD: 42 gives "&h2A"), and left as it was
// for a value of any other type.
bool GetKeyValue(quint32 hRoot, const QString& sKeyPath, const QString& sValueName,
                 QString& sValue);

}  // namespace modRegistry
