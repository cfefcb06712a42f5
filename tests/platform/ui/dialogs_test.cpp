/*
 * Covers file filters, the wrappers that run handlers and commands, and the open, save and message
 * dialogs. Dialog calls go to one global service, and a ScriptedDialogs object takes its place for
 * as long as it lives, handing out answers queued beforehand and recording what was shown.
 * Exceptions that end a handler are shown through the same service, so a test reads them back with
 * Errors(). With no script installed, the default service cancels dialogs and prints errors to
 * stderr.
 */
#include "platform/core/ui/dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/ui/headless.h"
#include "support/temp_drives.h"

namespace {

using namespace ui;
using ui::headless::ScriptedDialogs;
using Strings = std::vector<std::string>;

TEST(ParseFilter, PairsOfDescriptionAndMasks) {
    // Fields split at | alternate between description and masks, and masks split at ;. Blanks
    // around a description are kept, and masks that differ just in case stay separate.
    const auto entries = ParseFilter("LA文件|*.la|表|*.dbf;*.DBF| 全部 |*.*");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Description, "LA文件");
    EXPECT_EQ(entries[0].Masks, Strings{"*.la"});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(entries[1].Masks, (Strings{"*.dbf", "*.DBF"}));
    EXPECT_EQ(entries[2].Description, " 全部 ");
    EXPECT_EQ(entries[2].Masks, Strings{"*.*"});
}

TEST(ParseFilter, MissingLastMaskAndEmptyFilter) {
    // An odd number of fields leaves B without masks; it still becomes an entry instead of being
    // dropped. An empty filter gives no entry at all, not one blank entry.
    const auto entries = ParseFilter("A|*.a|B");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].Description, "B");
    EXPECT_TRUE(entries[1].Masks.empty());
    EXPECT_TRUE(ParseFilter("").empty());
}

TEST(FilterMatches, MasksIgnoreCase) {
    // A mask has to cover the whole file name: *.la refuses W1.LAS and LA* refuses xla. The mask
    // *.* accepts S11 although it has no dot. Folders are cut off at either kind of slash before
    // matching, so LA* finds la1 in D:\x.
    const struct {
        const char* mask;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.la", "W1.LA", true},
        {"*.DBF", "x.dbf", true},
        {"LA*", "la12", true},
        {"*.*", "S11", true},
        {"*.la", "W1.LAS", false},
        {"LA*", "xla", false},
        {"*.la", "/home/u/data/W1.la", true},  // a host path: its file name is matched
        {"LA*", "D:\\x\\la1", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilterMatches(TFilterEntry{"d", {c.mask}}, c.name), c.matches) << c.mask << " " << c.name;
    }
}

TEST(FilterMatches, AnyMaskOfTheEntry) {
    const TFilterEntry entry{"d", {"*.txt", "*.dbf"}};
    EXPECT_TRUE(FilterMatches(entry, "a.DBF"));
    EXPECT_FALSE(FilterMatches(entry, "a.la"));
    // An entry without masks matches nothing, rather than everything.
    EXPECT_FALSE(FilterMatches(TFilterEntry{"none", {}}, "a.la"));
}

TEST(RunHandler, ShowsTheMessageOfWhatEndedTheHandler) {
    ScriptedDialogs dialogs;
    int ran = 0;
    EXPECT_TRUE(RunHandler([&] { ++ran; }));
    // Three ways to fail: a library exception, a standard one and a thrown int. None escapes
    // RunHandler, which returns false; the int carries no message, so its error text is empty.
    EXPECT_FALSE(RunHandler([] { throw rtl::EConvertError("'abc' is not a valid floating point value"); }));
    EXPECT_FALSE(RunHandler([] { throw std::runtime_error("boom"); }));
    EXPECT_FALSE(RunHandler([] { throw 42; }));
    // An empty handler counts as success and shows nothing.
    EXPECT_TRUE(RunHandler(nullptr));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(dialogs.Errors(), (Strings{"'abc' is not a valid floating point value", "boom", ""}));
}

// Each dialog, message box or error box a command shows repaints the panes it covered as it
// closes: what the command drew before goes, what it draws after stays. A command that shows
// none, and a dialog outside any command, repaint nothing.
TEST(RunCommand, RepaintsWhatAClosedDialogUncovered) {
    ScriptedDialogs dialogs;
    // The cancel serves the second row below, the first IDOK the third row and the second IDOK the
    // message box after the loop.
    dialogs.QueueOpenCancel();
    dialogs.QueueMessageBox(IDOK);
    dialogs.QueueMessageBox(IDOK);
    TOpenDialog open;
    // Drawing and repainting write into one list, so their order shows. In the open dialog row the
    // repaint precedes the draw, which means it ran when the dialog closed and not at the end of
    // the command.
    Strings events;
    const struct {
        const char* name;
        std::function<void()> command;
        bool ok;
        Strings events;
    } cases[] = {
        {"draws only", [&] { events.push_back("draw"); }, true, {"draw"}},
        {"cancelled open dialog", [&] { open.Execute(); events.push_back("draw"); }, true, {"repaint", "draw"}},
        {"message box", [] { MessageBox("处理完毕", "信息提示", MB_OK); }, true, {"repaint"}},
        {"error box", [] { throw std::runtime_error("Table is not open"); }, false, {"repaint"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        EXPECT_EQ(RunCommand(c.command, [&] { events.push_back("repaint"); }), c.ok);
        EXPECT_EQ(events, c.events);
    }
    // No command is running now, so the repaint callback of the last row must no longer be in
    // force.
    events.clear();
    MessageBox("处理完毕", "信息提示", MB_OK);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(dialogs.Errors(), Strings{"Table is not open"});
}

// Without an initial folder a dialog starts where the session's last file was chosen, at first
// in the drives root; a dialog's own folder comes first and moves the session's folder too.
TEST(DialogFolders, StartWhereTheLastFileWasChosen) {
    testsupport::TempDrives drives;
    ScriptedDialogs dialogs;
    const std::string curves = drives.Host("d/Tessmark/curves").string();
    const std::string tables = drives.Host("e/tables").string();
    TOpenDialog open;
    TSaveDialog save;
    TOpenDialog other;
    // Just this dialog gets a folder of its own; open and save rely on the one remembered for the
    // session.
    other.InitialDir = tables;

    dialogs.QueueOpenCancel();
    EXPECT_FALSE(open.Execute());
    dialogs.QueueOpen(curves + "/X3-1-21.la");
    ASSERT_TRUE(open.Execute());
    dialogs.QueueSave(curves + "/out.dbf");
    ASSERT_TRUE(save.Execute());
    dialogs.QueueOpen(tables + "/daa073.DBF");
    ASSERT_TRUE(other.Execute());
    dialogs.QueueSaveCancel();
    EXPECT_FALSE(save.Execute());
    dialogs.QueueOpenCancel();
    EXPECT_FALSE(open.Execute());

    std::vector<std::string> starts;
    for (const ScriptedDialogs::TShown& shown : dialogs.Shown()) starts.push_back(shown.StartFolder);
    // The cancelled first dialog moves nothing, so the second starts in the root as well. Its
    // choice moves the session to curves, where save starts, as both kinds share the folder. The
    // dialog with its own folder starts in tables, and its choice takes the last two there.
    EXPECT_EQ(starts, (Strings{rtl::DrivesRoot(), rtl::DrivesRoot(), curves, tables, tables, tables}));
    EXPECT_EQ(dialogs.Shown()[3].InitialDir, tables);

    // A newly made script begins a new session: the same open dialog starts in the root again, not
    // in tables.
    ScriptedDialogs nextSession;
    nextSession.QueueOpenCancel();
    open.Execute();
    EXPECT_EQ(nextSession.Shown()[0].StartFolder, rtl::DrivesRoot());
}

TEST(DefaultDialogs, CancelsEverythingAndPrintsErrors) {
    TOpenDialog open;
    // A cancelled dialog must leave the previous file name alone.
    open.FileName = "before";
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName, "before");
    TSaveDialog save;
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(MessageBox("无法启动Excel！", "信息提示", MB_ICONERROR), IDCANCEL);

    testing::internal::CaptureStderr();
    Dialogs().ShowError("disk full");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "disk full\n");
}

TEST(ScriptedDialogs, AnswersInOrderAndRecords) {
    ScriptedDialogs dialogs;
    dialogs.QueueOpen("/data/W1.la");
    dialogs.QueueOpenCancel();
    // With several files FileName is the first and Files holds them all. A single choice fills
    // Files too, with one element.
    dialogs.QueueOpenFiles({"/data/a.la", "/data/b.la"});
    dialogs.QueueSave("/data/out.dbf");
    dialogs.QueueMessageBox(IDYES);

    TOpenDialog open;
    open.Filter = "LA|*.la";
    open.Title = "老井";
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, "/data/W1.la");
    EXPECT_EQ(open.Files, Strings{"/data/W1.la"});
    EXPECT_FALSE(open.Execute());
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, "/data/a.la");
    EXPECT_EQ(open.Files.size(), 2u);

    TSaveDialog save;
    save.Filter = "DBF|*.dbf";
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, "/data/out.dbf");
    EXPECT_EQ(MessageBox("继续?", "信息提示", MB_YESNO | MB_ICONQUESTION), IDYES);

    // The cancelled dialog is recorded too, which puts the save dialog at index 3. Message boxes
    // go to a list of their own.
    ASSERT_EQ(dialogs.Shown().size(), 4u);
    EXPECT_EQ(dialogs.Shown()[0].Kind, ScriptedDialogs::TKind::Open);
    EXPECT_EQ(dialogs.Shown()[0].Filter, "LA|*.la");
    EXPECT_EQ(dialogs.Shown()[0].Title, "老井");
    EXPECT_EQ(dialogs.Shown()[3].Kind, ScriptedDialogs::TKind::Save);
    EXPECT_EQ(dialogs.Shown()[3].Filter, "DBF|*.dbf");
    ASSERT_EQ(dialogs.MessageBoxes().size(), 1u);
    EXPECT_EQ(dialogs.MessageBoxes()[0].Text, "继续?");
    EXPECT_EQ(dialogs.MessageBoxes()[0].Caption, "信息提示");
    EXPECT_EQ(dialogs.MessageBoxes()[0].Flags, MB_YESNO | MB_ICONQUESTION);
    // Together these two checks show that the script and the calls matched: no call went without
    // an answer and no answer was left over.
    EXPECT_TRUE(dialogs.Unexpected().empty());
    EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST(ScriptedDialogs, UnscriptedCallsAreUnexpectedAndCancel) {
    ScriptedDialogs dialogs;
    dialogs.QueueMessageBox(IDOK);  // a message box answer does not serve a file dialog
    TOpenDialog open;
    EXPECT_FALSE(open.Execute());
    TSaveDialog save;
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(MessageBox("a", "b", MB_OK), IDOK);
    // The queued IDOK outlasted both file dialogs and went to the first box. This one finds the
    // queue empty and gets IDCANCEL, although it offers just an OK button, and becomes the third
    // unexpected call.
    EXPECT_EQ(MessageBox("c", "d", MB_OK), IDCANCEL);
    EXPECT_EQ(dialogs.Unexpected().size(), 3u);
    EXPECT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_EQ(dialogs.MessageBoxes().size(), 2u);
}

TEST(ScriptedDialogs, InstalledForItsLifetime) {
    {
        ScriptedDialogs outer;
        {
            // Scripts nest: when the inner one is destroyed, the outer one is in charge again, so
            // they should end in reverse order of creation.
            ScriptedDialogs inner;
            EXPECT_EQ(&Dialogs(), &inner);
            Dialogs().ShowError("x");
            EXPECT_EQ(inner.Errors().size(), 1u);
        }
        EXPECT_EQ(&Dialogs(), &outer);
        EXPECT_TRUE(outer.Errors().empty());
    }
    EXPECT_EQ(MessageBox("a", "b", MB_OK), IDCANCEL);  // the default again

    ScriptedDialogs dialogs;
    // Null selects another service and does not leave Dialogs() without one. The script is put
    // back before its own destructor runs.
    SetDialogs(nullptr);
    EXPECT_NE(&Dialogs(), &dialogs);
    SetDialogs(&dialogs);
}

}  // namespace
