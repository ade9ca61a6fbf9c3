// The viewer's property store saved at the close over a store that is not simply the saver's: the
// real program on the suite's own X server, run by root or, through setpriv, by the ordinary user
// 65534, closed by its snapshot hook.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "ViewerForEveryUser.h"
#include "VirtualDisplay.h"
#include "common/TestSupport.h"

namespace {

using testing_support::AsAnotherUser;
using testing_support::ownerGroupMode;
using testing_support::setOwnerGroupMode;

class ViewerStoreOwnerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (testing_support::VirtualDisplay::available())
      display_ = std::make_unique<testing_support::VirtualDisplay>();
  }
  static void TearDownTestSuite() { display_.reset(); }

  void SetUp() override {
    if (!display_) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(display_->name().isEmpty()) << display_->refused().toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
      GTEST_SKIP() << "setpriv is not installed";
    if (!user_.refused().isEmpty()) GTEST_SKIP() << user_.refused().toStdString();
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(setOwnerGroupMode(folder_.path(), 0, 0, 0755));
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("home")));
    ASSERT_TRUE(setOwnerGroupMode(home(), AsAnotherUser::kUser, AsAnotherUser::kUser, 0700));
  }

  // The user's home: the viewer's library, runtime, configuration and cache folder.
  QString home() const { return folder_.filePath(QStringLiteral("home")); }

  // Runs the viewer on store, as the user or as root, until its snapshot hook closes it; returns
  // its exit status, and its standard error in errors.
  int runViewer(const QString& store, bool asUser, QString& errors) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_->name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    for (const char* name :
         {"HOME", "QUARLEX_LIBRARY_DIR", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
      environment.insert(QString::fromLatin1(name), home());
    environment.insert(QStringLiteral("QUARLEX_VIEWER_SNAPSHOT"), home() + "/snapshot.png");
    static const testing_support::ViewerForEveryUser viewer;
    if (viewer.program().isEmpty()) {
      ADD_FAILURE() << viewer.refused().toStdString();
      return -1;
    }
    viewer.prepare(environment);
    QStringList command{viewer.program(), "--properties", store};
    if (asUser)
      command = QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"} + command;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(command.takeFirst(), command);
    if (!process.waitForFinished(90000)) {
      process.kill();
      process.waitForFinished();
      ADD_FAILURE() << "the viewer did not close";
    }
    errors = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  static inline std::unique_ptr<testing_support::VirtualDisplay> display_;  // the suite's X server
  const AsAnotherUser user_;
  QTemporaryDir folder_;
};

// The store keeps its owner and group and is made private; where no temporary file can be made
// beside it, the user's own store is written in place, another's is left as it was, since it
// could not be made private.
TEST_F(ViewerStoreOwnerTest, TheStoreKeepsItsOwnerAndIsPrivateOrIsLeftAsItWas) {
  const QByteArray old = R"({"PrintMarginTop": 500})";
  const struct {
    const char* name;
    bool byUser;        // else by root
    mode_t folderMode;  // of root's folder
    uid_t owner;        // of the store before, and its group
    mode_t mode;
    int exitCode;
    std::string after;  // the store's owner, group and mode afterwards
  } cases[] = {
      {"root over the user's store", false, 0755, 65534, 0640, 0, "65534:65534 0600"},
      {"the user's store in a folder only root may write", true, 0555, 65534, 0644, 0,
       "65534:65534 0600"},
      {"root's store in a folder only root may write", true, 0555, 0, 0666, 1, "0:0 0666"},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = folder_.filePath(QStringLiteral("store%1").arg(++row));
    const QString store = folder + QStringLiteral("/properties.json");
    ASSERT_TRUE(QDir().mkdir(folder));
    QFile file(store);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    ASSERT_TRUE(setOwnerGroupMode(store, c.owner, c.owner, c.mode));
    ASSERT_TRUE(setOwnerGroupMode(folder, 0, 0, c.folderMode));

    QString errors;
    EXPECT_EQ(runViewer(store, c.byUser, errors), c.exitCode) << errors.toStdString();
    EXPECT_EQ(ownerGroupMode(store), c.after);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot),
              QStringList{"properties.json"});
    QByteArray content;
    user_.during([&] {
      if (file.open(QIODevice::ReadOnly)) content = file.readAll();
      file.close();
    });
    if (c.exitCode == 0) {
      // Written anew, the stored value kept.
      EXPECT_NE(content, old);
      EXPECT_EQ(QJsonDocument::fromJson(content).object().value("PrintMarginTop").toInt(), 500)
          << content.toStdString();
    } else {
      EXPECT_TRUE(errors.contains(QStringLiteral("cannot write the property store")))
          << errors.toStdString();
      EXPECT_EQ(content, old);
    }
  }
}

}  // namespace
