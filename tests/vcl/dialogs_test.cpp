// The Qt dialog service: filters that ignore case, the start folder and the drives in the side
// bar, message-box buttons and answers, the standard error box.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/dialogs.h"
#include "support/temp_drives.h"

namespace {

using namespace ui;

// The masks Qt's own file dialog reads from our name filter.
QStringList MasksQtReads(const QString& nameFilter) {
    QFileDialog dialog;
    // Qt's own widgets are needed here, because a native dialog would hold no QFileSystemModel
    // child to read the masks from.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(nameFilter);
    dialog.selectNameFilter(nameFilter);
    auto* model = dialog.findChild<QFileSystemModel*>();
    // Without a model the list is empty, so no name matches and the expectations that a name is
    // listed fail instead of passing unnoticed.
    return model ? model->nameFilters() : QStringList();
}

// One matching mask is enough. The converted pattern is anchored at both ends, so "*.[lL][aA]"
// takes "w1.la" but not "w1.las". The match itself respects case, so both cases are found only if
// the mask spells them out.
bool Matches(const QStringList& masks, const QString& name) {
    for (const QString& m : masks)
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(m)).match(name).hasMatch()) return true;
    return false;
}

// Each letter turns into a set of its lower and upper case, while digits, dots and wildcards stay:
// "w1?.txt" keeps "1?." between the sets. "*.*" becomes "*", since a literal dot would leave out
// names without an extension.
TEST(FilterTest, MasksBecomeCaseFree) {
    const struct {
        const char* mask;
        const char* qt;
    } cases[] = {
        {"*.la", "*.[lL][aA]"},
        {"*.DBF", "*.[dD][bB][fF]"},
        {"LA*", "[lL][aA]*"},
        {"w1?.txt", "[wW]1?.[tT][xX][tT]"},
        {"*.*", "*"},
    };
    for (const auto& c : cases) EXPECT_EQ(vcl::CaseFreeMask(c.mask), QString::fromUtf8(c.qt)) << c.mask;
}

TEST(FilterTest, QtFileDialogMatchesNamesOfEitherCase) {
    // Descriptions and masks alternate between the bars, so six parts give three filters. The
    // second one holds two masks, parted by a semicolon.
    const QStringList filters = vcl::NameFilters("LA文件(*.la)|*.la|表文件|*.DBF;*.db|所有文件|*.*");
    ASSERT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters[0].startsWith(QString::fromUtf8("LA文件(*.la)")));
    const struct {
        int filter;
        const char* name;
        bool listed;
    } cases[] = {
        {0, "W1.LA", true}, {0, "w1.la", true}, {0, "W1.La", true}, {0, "w1.las", false}, {0, "w1.dbf", false},
        {1, "x.dbf", true}, {1, "X.DBF", true}, {1, "y.DB", true},  {1, "x.la", false},   {2, "README", true},
        {2, "a.b", true},
    };
    // The masks are read once per filter, in filter order, so that a case's filter number indexes
    // them directly.
    std::vector<QStringList> masks;
    for (const QString& f : filters) masks.push_back(MasksQtReads(f));
    for (const auto& c : cases)
        EXPECT_EQ(Matches(masks[c.filter], QString::fromUtf8(c.name)), c.listed) << c.filter << " " << c.name;

    // The same masks list a directory on a case-sensitive file system.
    QTemporaryDir dir;
    for (const char* n : {"W1.LA", "w2.la", "x.dbf", "notes.txt"}) {
        QFile file(dir.filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QDir listing(dir.path());
    // QDir::CaseSensitive takes away any help from the listing, so "W1.LA" and "w2.la" both appear
    // only through the letter sets in the masks.
    EXPECT_EQ(listing.entryList(masks[0], QDir::Files | QDir::CaseSensitive, QDir::Name),
              (QStringList{"W1.LA", "w2.la"}));
}

// Puts `names` into the dialog's file-name box and accepts, as a program would.
void SetAndAccept(QFileDialog& dialog, QLineEdit& box, const QString& names) {
    box.setText(names);
    QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);
}

// Types `names` into the file-name box key by key and presses Enter, as a person would: each key
// goes where Qt sends a key press, to an open completion list first.
void TypeAndPressEnter(QFileDialog& dialog, QLineEdit& box, const QString& names) {
    QApplication::setActiveWindow(&dialog);
    box.setFocus();
    box.clear();
    const auto target = [&box]() -> QWidget* {
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? popup : &box;
    };
    for (const QChar c : names) QTest::keyClicks(target(), QString(c));
    QWidget* enter = target();
    QMetaObject::invokeMethod(enter, [enter] { QTest::keyClick(enter, Qt::Key_Return); }, Qt::QueuedConnection);
}

using EnterNames = std::function<void(QFileDialog&, QLineEdit&, const QString&)>;

// Once the file dialog is up, looks at it (`look`) and enters `names`. Its directory may still be
// loading, so it tries again until the dialog takes them. What the dialog does with them runs
// from the event loop, so a box it raises there (a file it cannot find) is seen: it is closed
// as a failure. After two seconds whatever is open is rejected as a failure: a test ends, it
// never hangs.
void PickWhenShown(const QString& names, std::function<void(QFileDialog&)> look,
                   EnterNames enter = SetAndAccept) {
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    auto shown = std::make_shared<QPointer<QFileDialog>>();
    auto seen = std::make_shared<bool>(false);
    auto finish = [timer] {
        timer->stop();
        timer->deleteLater();
    };
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // Once shown, the dialog is done when it is gone or hidden.
        if (*seen && (shown->isNull() || !(*shown)->isVisible())) return finish();
        if (++*ticks > 400) {
            ADD_FAILURE() << "the file dialog did not take " << names.toStdString();
            if (modal) QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            if (!modal) finish();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            ADD_FAILURE() << "the file dialog said: " << box->text().toStdString();
            QMetaObject::invokeMethod(box, "reject", Qt::QueuedConnection);
            return;
        }
        if (!dialog) return;
        *shown = dialog;
        *seen = true;
        look(*dialog);
        if (auto* box = dialog->findChild<QLineEdit*>("fileNameEdit")) enter(*dialog, *box, names);
    });
    timer->start(5);
}

// The run's Qt settings, where the file dialogs keep their side bar and history, are its own,
// not the user's.
TEST(TestRun, QtSettingsAreTheRunsOwn) {
    const char* home = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(home, nullptr);
    const QString file = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    EXPECT_TRUE(file.startsWith(QString::fromLocal8Bit(home) + u'/')) << file.toStdString();
    EXPECT_FALSE(file.startsWith(QDir::homePath() + QStringLiteral("/.config/"))) << file.toStdString();
}

// A dialog that will not take the names (it cannot find the file and says so) ends the test with
// failures: the box closed, then the dialog rejected.
TEST(FileDialogTest, ADialogThatDoesNotTakeTheNamesEndsWithAFailure) {
    QTemporaryDir dir;
    vcl::TQtDialogService service;
    TOpenDialog d;
    d.Options = ofFileMustExist;
    testing::TestPartResultArray failures;
    bool opened = true;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        PickWhenShown("missing.la", [](QFileDialog&) {});
        opened = service.ExecuteOpen(d, dir.path().toStdString());
    }
    EXPECT_FALSE(opened);
    ASSERT_GE(failures.size(), 2);
    const std::string first = failures.GetTestPartResult(0).message();
    const std::string last = failures.GetTestPartResult(failures.size() - 1).message();
    EXPECT_NE(first.find("the file dialog said: missing.la"), std::string::npos) << first;
    EXPECT_NE(last.find("the file dialog did not take missing.la"), std::string::npos) << last;
}

TEST(FileDialogTest, OpenReturnsTheChosenFilesAndFilter) {
    QTemporaryDir dir;
    for (const char* n : {"W1.LA", "w2.la"}) {
        QFile file(dir.filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    vcl::TQtDialogService service;
    for (bool multi : {false, true}) {
        TOpenDialog d;
        d.Filter = "所有文件|*.*|LA文件|*.la";
        // The index counts from 1, so 2 means the second pair, which the check on the selected
        // name filter confirms.
        d.FilterIndex = 2;
        d.InitialDir = dir.path().toStdString();
        d.Options = multi ? ofAllowMultiSelect | ofFileMustExist : ofFileMustExist;
        QFileDialog::FileMode mode{};
        QString filter;
        // Several names are typed each in quotes, the form in which Qt's dialog reads a list. The
        // lambda may hold references to locals because ExecuteOpen returns only after the dialog
        // has closed.
        PickWhenShown(multi ? "\"W1.LA\" \"w2.la\"" : "W1.LA", [&](QFileDialog& dialog) {
            mode = dialog.fileMode();
            filter = dialog.selectedNameFilter();
        });
        ASSERT_TRUE(service.ExecuteOpen(d, d.InitialDir));
        EXPECT_EQ(mode, multi ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        EXPECT_TRUE(filter.startsWith(QString::fromUtf8("LA文件")));
        EXPECT_EQ(d.FilterIndex, 2);
        // With several files chosen, FileName is the first of them. Files is filled for a single
        // choice too.
        EXPECT_EQ(d.FileName, dir.filePath("W1.LA").toStdString());
        EXPECT_EQ(d.Files.size(), multi ? 2u : 1u);
    }
}

// With a drives root holding d and e, the dialog opens in the folder it is given, its side bar
// lists the drives as "D:" and "E:", and a file picked through "D:" is its path under the root.
TEST(FileDialogTest, StartsInItsFolderAndListsTheDrivesByName) {
    testsupport::TempDrives drives;
    testsupport::WriteBytes(drives.Host("d/Tessmark/W1.LA"), "");
    // Only the parent of x is used, so the start folder is "tables" on drive e.
    const QString start = QString::fromStdString(drives.Host("e/tables/x").parent_path().string());
    vcl::TQtDialogService service;
    TOpenDialog d;
    d.Filter = "LA文件|*.la";
    QString startedIn;
    QStringList places;
    PickWhenShown("W1.LA", [&](QFileDialog& dialog) {
        // Later tries must not record again: by then the dialog has moved to the Tessmark folder,
        // and the places would be listed twice.
        if (!startedIn.isEmpty()) return;
        startedIn = dialog.directory().absolutePath();
        if (auto* sidebar = dialog.findChild<QListView*>("sidebar"))
            for (int row = 0; row < sidebar->model()->rowCount(); ++row)
                places << sidebar->model()->index(row, 0).data().toString();
        // Moving through the side bar's own URL makes the typed "W1.LA" resolve below drive d,
        // although the dialog started on e.
        for (const QUrl& url : dialog.sidebarUrls())
            if (url.fileName() == "D:") dialog.setDirectory(url.toLocalFile() + "/Tessmark");
    });
    ASSERT_TRUE(service.ExecuteOpen(d, start.toStdString()));
    EXPECT_EQ(startedIn, start);
    EXPECT_TRUE(places.contains("D:")) << places.join(", ").toStdString();
    EXPECT_TRUE(places.contains("E:")) << places.join(", ").toStdString();
    EXPECT_EQ(d.FileName, drives.Host("d/Tessmark/W1.LA").string());
}

// In a dialog showing the file's folder, the file's full path typed in and Enter pressed is the
// file, as its name alone is; so in a folder of the drives root reached through "D:".
TEST(FileDialogTest, AFullPathTypedInIsAccepted) {
    testsupport::TempDrives drives;
    const std::filesystem::path file = drives.Host("d/Tessmark/W1.LA");
    testsupport::WriteBytes(file, "");
    vcl::TQtDialogService service;
    const struct {
        const char* what;
        QString typed;
        bool throughDrive;
    } cases[] = {
        {"name", "W1.LA", false},
        {"full path", QString::fromStdString(file.string()), false},
        {"full path, folder shown through D:", QString::fromStdString(file.string()), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TOpenDialog d;
        d.Filter = "LA文件|*.la";
        d.Options = ofFileMustExist;
        PickWhenShown(
            c.typed,
            [&](QFileDialog& dialog) {
                if (!c.throughDrive) return;
                for (const QUrl& url : dialog.sidebarUrls())
                    if (url.fileName() == "D:" && !dialog.directory().absolutePath().startsWith(url.toLocalFile()))
                        dialog.setDirectory(url.toLocalFile() + "/Tessmark");
            },
            TypeAndPressEnter);
        ASSERT_TRUE(service.ExecuteOpen(d, file.parent_path().string()));
        EXPECT_EQ(d.FileName, file.string());
    }
}

// Qt keeps the side bar in its settings. Drive links of earlier runs found there (one whose
// folder is gone, one whose folder was left behind) and a place that leads nowhere are dropped;
// the drives of this run and the other places stay.
TEST(FileDialogTest, TheSideBarDropsDriveLinksOfEarlierRuns) {
    testsupport::TempDrives drives;
    testsupport::WriteBytes(drives.Host("d/Tessmark/W1.LA"), "");
    QTemporaryDir leftBehind, kept;
    ASSERT_TRUE(QFile::link(QString::fromStdString(drives.Host("d").string()), leftBehind.filePath("D:")));
    const QList<QUrl> earlier = {
        QUrl::fromLocalFile("/tmp/stratcorr-gone-run/D:"),
        QUrl::fromLocalFile(leftBehind.filePath("D:")),
        QUrl::fromLocalFile("/tmp/stratcorr-gone-run/tables"),
        QUrl::fromLocalFile(kept.path()),
    };
    {
        QFileDialog seed;  // saves its side bar into the settings when it goes
        seed.setOption(QFileDialog::DontUseNativeDialog);
        seed.setSidebarUrls(earlier);
    }
    {
        QFileDialog restored;
        restored.setOption(QFileDialog::DontUseNativeDialog);
        ASSERT_TRUE(restored.sidebarUrls().contains(earlier[0])) << "the settings hold no side bar";
    }
    vcl::TQtDialogService service;
    TOpenDialog d;
    d.Filter = "LA文件|*.la";
    QList<QUrl> places;
    PickWhenShown("W1.LA", [&](QFileDialog& dialog) { places = dialog.sidebarUrls(); });
    EXPECT_TRUE(service.ExecuteOpen(d, drives.Host("d/Tessmark").string()));
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));

    QStringList drivesListed;
    for (const QUrl& url : places)
        if (url.fileName().endsWith(u':')) drivesListed << url.toLocalFile();
    ASSERT_EQ(drivesListed.size(), 1) << drivesListed.join(", ").toStdString();
    EXPECT_TRUE(QFileInfo(drivesListed[0]).isSymLink());
    EXPECT_EQ(QFileInfo(drivesListed[0]).symLinkTarget(), QString::fromStdString(drives.Host("d").string()));
    EXPECT_FALSE(places.contains(earlier[1]));
    EXPECT_FALSE(places.contains(earlier[2]));
    EXPECT_TRUE(places.contains(earlier[3]));
}

TEST(MessageBoxTest, FlagsGiveButtonsIconAndAnswers) {
    const struct {
        unsigned flags;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
    } cases[] = {
        {MB_OK, QMessageBox::Ok, QMessageBox::NoIcon},
        {MB_OK | MB_ICONERROR, QMessageBox::Ok, QMessageBox::Critical},
        {MB_OKCANCEL | MB_ICONWARNING, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question},
        {MB_OK | MB_ICONINFORMATION, QMessageBox::Ok, QMessageBox::Information},
    };
    for (const auto& c : cases) {
        const vcl::TMessageBoxLook look = vcl::MessageBoxLook(c.flags);
        EXPECT_EQ(look.Buttons, c.buttons) << c.flags;
        EXPECT_EQ(look.Icon, c.icon) << c.flags;
    }
    // The way back: the button pressed becomes the Windows answer code that callers compare with.
    EXPECT_EQ(vcl::MessageBoxAnswer(QMessageBox::Ok), IDOK);
    EXPECT_EQ(vcl::MessageBoxAnswer(QMessageBox::Cancel), IDCANCEL);
    EXPECT_EQ(vcl::MessageBoxAnswer(QMessageBox::Yes), IDYES);
    EXPECT_EQ(vcl::MessageBoxAnswer(QMessageBox::No), IDNO);
}

// Acts on the message box once it is up (its exec loop is running).
void WhenBoxShows(std::function<void(QMessageBox&)> act) {
    // As with the file dialog, set this up before the blocking call that shows the box.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // The timer stops before `act` runs, so the box is handled once, with no second try.
            timer->stop();
            timer->deleteLater();
            act(*box);
        }
    });
    timer->start(5);
}

TEST(MessageBoxTest, AnswerComesFromTheButtonPressed) {
    vcl::TQtDialogService service;
    const struct {
        unsigned flags;
        QMessageBox::StandardButton press;
        int answer;
    } cases[] = {
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::No, IDNO},
        {MB_YESNO, QMessageBox::Yes, IDYES},
        {MB_OKCANCEL, QMessageBox::Cancel, IDCANCEL},
        {MB_OK | MB_ICONERROR, QMessageBox::Ok, IDOK},
    };
    for (const auto& c : cases) {
        QString text, title;
        WhenBoxShows([&](QMessageBox& box) {
            text = box.text();
            title = box.windowTitle();
            box.button(c.press)->click();
        });
        // The call returns only after the click, so text and title are filled when they are
        // checked below.
        EXPECT_EQ(service.MessageBox("无法启动Excel！", "信息提示", c.flags), c.answer) << c.flags;
        EXPECT_EQ(text, QString::fromUtf8("无法启动Excel！"));
        EXPECT_EQ(title, QString::fromUtf8("信息提示"));
    }
}

TEST(MessageBoxTest, ErrorBoxShowsTheMessageWithOneOkButton) {
    vcl::TQtDialogService service;
    QString text;
    std::vector<QMessageBox::StandardButton> buttons;
    WhenBoxShows([&](QMessageBox& box) {
        text = box.text();
        // A button that is not a standard one would be recorded as NoButton, so comparing the
        // whole list also catches extra buttons.
        for (QAbstractButton* b : box.buttons()) buttons.push_back(box.standardButton(b));
        box.button(QMessageBox::Ok)->click();
    });
    service.ShowError("Invalid floating point operation");
    EXPECT_EQ(text, "Invalid floating point operation");
    EXPECT_EQ(buttons, std::vector<QMessageBox::StandardButton>{QMessageBox::Ok});
}

}  // namespace
