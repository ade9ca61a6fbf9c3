// The settings-file name picker: the names it lists, its two modes, the proposed name, and what
// each way of ending it returns.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "common/ModalDriver.h"
#include "alarmlist/frmFileNameSelect.h"
#include "common/TestSupport.h"
#include "platform/framework/Twips.h"

namespace alarmlist_test {
namespace {

using testing_support::raisedError;
using testing_support::doubleClick;
using testing_support::tabOrder;
using testing_support::whenModal;

void touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

QStringList itemsOf(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

class FileNameSelect : public ::testing::Test {
 protected:
  FileNameSelect() {
    for (const char* name : {"Shift A.xml", "NIGHT.XML", "notes.txt", ".hidden.xml",
                             "old.xml.bak", "Mixed.Xml"})
      touch(folder.filePath(QLatin1String(name)));
    QDir(folder.path()).mkdir(QStringLiteral("folder.xml"));
  }
  testing_support::LibraryFolder library;
  testing_support::MessageBoxRecorder boxes;
  QTemporaryDir folder;
  QWidget owner;
};

TEST_F(FileNameSelect, ListsTheSettingsFilesWithoutTheirExtensionAndProposesTheName) {
  const struct {
    qint16 mode;
    const char* button;
    const char* caption;
  } modes[] = {{0, "Save", "Save settings to file"}, {1, "Load", "Load settings from file"}};
  for (const auto& m : modes) {
    QStringList items;
    whenModal<frmFileNameSelect>([&](frmFileNameSelect* dialog) {
      items = itemsOf(dialog->lstFiles);
      EXPECT_EQ(dialog->cmdOK->text(), QLatin1String(m.button));
      EXPECT_EQ(dialog->windowTitle(), QLatin1String(m.caption));
      EXPECT_EQ(dialog->txtFileName->text(), QStringLiteral("Shift A"));
      EXPECT_EQ(dialog->txtFileName->selectedText(), QStringLiteral("Shift A"));
      EXPECT_EQ(dialog->txtFileName->selectionStart(), 0);
      EXPECT_EQ(dialog->focusWidget(), dialog->txtFileName);
      dialog->cmdOK->click();
    });
    EXPECT_EQ(frmFileNameSelect::Result(m.mode, folder.path(), QStringLiteral("Shift A"), &owner),
              QStringLiteral("Shift A"));
    items.sort(Qt::CaseInsensitive);
    EXPECT_EQ(items, QStringList({"Mixed", "NIGHT", "Shift A"})) << m.button;
  }
}

TEST_F(FileNameSelect, AMissingFolderListsNothingAndANameCanStillBeTyped) {
  whenModal<frmFileNameSelect>([&](frmFileNameSelect* dialog) {
    EXPECT_EQ(dialog->lstFiles->count(), 0);
    QTest::keyClicks(dialog->txtFileName, QStringLiteral("Fresh"));
    QTest::keyClick(dialog->txtFileName, Qt::Key_Return);
  });
  EXPECT_EQ(frmFileNameSelect::Result(0, folder.filePath(QStringLiteral("missing")), QString(),
                                      &owner),
            QStringLiteral("Fresh"));
}

TEST_F(FileNameSelect, ReturnsTheTextOnlyWhenConfirmed) {
  auto select = [](frmFileNameSelect* d, const char* name) {
    const QList<QListWidgetItem*> found = d->lstFiles->findItems(QLatin1String(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    d->lstFiles->setCurrentItem(found.first());
  };
  const struct {
    const char* name;
    std::function<void(frmFileNameSelect*)> act;
    const char* expected;
  } cases[] = {
      {"OK on the proposed name", [](frmFileNameSelect* d) { d->cmdOK->click(); }, "Day"},
      {"typed with dots and the extension, as typed",
       [](frmFileNameSelect* d) {
         d->txtFileName->setText(QStringLiteral("a.b.XML"));
         d->cmdOK->click();
       },
       "a.b.XML"},
      {"emptied box", [](frmFileNameSelect* d) {
         d->txtFileName->clear();
         QTest::keyClick(d->txtFileName, Qt::Key_Return);
       }, ""},
      {"item clicked, then edited",
       [&](frmFileNameSelect* d) {
         select(d, "NIGHT");
         EXPECT_EQ(d->txtFileName->text(), QStringLiteral("NIGHT"));
         d->txtFileName->setText(QStringLiteral("NIGHT 2"));
         d->cmdOK->click();
       },
       "NIGHT 2"},
      {"item double-clicked",
       [&](frmFileNameSelect* d) {
         select(d, "Mixed");
         QListWidgetItem* item = d->lstFiles->currentItem();
         const QRect rect = d->lstFiles->visualItemRect(item);
         doubleClick(d->lstFiles->viewport(), rect.center());
       },
       "Mixed"},
      {"Cancel after editing", [](frmFileNameSelect* d) {
         d->txtFileName->setText(QStringLiteral("x"));
         d->cmdCancel->click();
       }, ""},
      {"Esc", [](frmFileNameSelect* d) { QTest::keyClick(d->txtFileName, Qt::Key_Escape); }, ""},
      {"close box", [](frmFileNameSelect* d) { d->close(); }, ""},
  };
  for (const auto& c : cases) {
    // Every case follows a confirmed showing: nothing of it carries over.
    whenModal<frmFileNameSelect>([](frmFileNameSelect* d) { d->cmdOK->click(); });
    ASSERT_EQ(frmFileNameSelect::Result(1, folder.path(), QStringLiteral("Day"), &owner),
              QStringLiteral("Day"));
    whenModal<frmFileNameSelect>(c.act);
    EXPECT_EQ(frmFileNameSelect::Result(1, folder.path(), QStringLiteral("Day"), &owner),
              QLatin1String(c.expected))
        << c.name;
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(FileNameSelect, AModeOtherThanSaveOrLoadIsRefused) {
  const QxError error = raisedError(
      [&] { frmFileNameSelect::Result(2, folder.path(), QStringLiteral("Day"), &owner); });
  EXPECT_EQ(error.number(), 5);
  EXPECT_TRUE(error.description().startsWith(QStringLiteral("frmFileNameSelect::Result()")))
      << error.description().toStdString();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FileNameSelect, IsAFixedWindowAsDesigned) {
  frmFileNameSelect dialog;
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_EQ(dialog.size(), QSize(platform::twips::toPixelsX(&dialog, 4605),
                                 platform::twips::toPixelsY(&dialog, 4185)));
  EXPECT_TRUE(dialog.cmdOK->isDefault());
  EXPECT_EQ(dialog.Label1->text(), QStringLiteral("File name:"));
  EXPECT_EQ(dialog.cmdCancel->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(tabOrder(dialog.txtFileName),
            QList<QWidget*>({dialog.txtFileName, dialog.cmdOK, dialog.cmdCancel, dialog.lstFiles}));
}

}  // namespace
}  // namespace alarmlist_test
