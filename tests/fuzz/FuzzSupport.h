// Shared start-up of the fuzz targets: a headless application (the settings objects are QObjects,
// the database object wants an application instance) and a fixed locale, made once per process.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// Starts the offscreen application once; later calls do nothing.
void startApplication();

// The input as text: UTF-8 where it decodes, otherwise Latin-1, so that every byte sequence
// reaches the code under test as some text.
QString inputText(const uint8_t* data, size_t size);

// Stops the run with a message naming the property that failed (libFuzzer keeps the input).
[[noreturn]] void fail(const char* property, const QString& detail);

}  // namespace fuzz
