#include "FuzzSupport.h"

#include <QApplication>
#include <QStringDecoder>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

void startApplication() {
  static QApplication* application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)application;
}

QString inputText(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder(bytes);
  if (decoder.hasError()) text = QString::fromLatin1(bytes);
  return text;
}

void fail(const char* property, const QString& detail) {
  QString shown = detail;
  shown.replace(QChar(0), QStringLiteral("\\0"));
  std::fprintf(stderr, "property broken: %s\n%s\n", property, shown.toUtf8().constData());
  std::abort();
}

}  // namespace fuzz
