// Random texts typed into every input of every window and its buttons pressed: nothing
// crashes, every save or delete answers with a message, the pointer is back after every
// action, no typed SQL is run, and nothing is stored that the window's checks should
// have refused. The seed of each window is fixed, so a failure repeats.

#include "platform/ui/MousePointer.h"
#include "reliability/StoredValues.h"
#include "reliability/WindowDriver.h"
#include "reliability/WindowTable.h"
#include "support/DbRows.h"
#include "support/InputDriver.h"
#include "support/TempMdb.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <iostream>

namespace {

class RandomInput : public ::testing::TestWithParam<WindowSpec> {};

bool newEntryChosen(QWidget* window) {
    for (QComboBox* c : window->findChildren<QComboBox*>())
        if (c->currentText().trimmed() == QStringLiteral("新規登録")) return true;
    return false;
}

quint32 seedOf(const char* name) {
    quint32 h = 2166136261u;  // FNV-1a: the same seed for a window in every run
    for (const char* p = name; *p; ++p) h = (h ^ quint8(*p)) * 16777619u;
    return h;
}

}  // namespace

TEST_P(RandomInput, NothingBreaksAndNothingRefusedIsStored) {
    const WindowSpec& spec = GetParam();
    TempMdb dir;
    const QString path = dir.create();
    fillSample(path);
    const QVariantList schema = queryColumn(path, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name"));

    std::mt19937 rnd(seedOf(spec.name));
    RandomText texts(rnd);
    UiRecorder ui(rnd);
    std::unique_ptr<QWidget> window = spec.open(dir.dir());
    WindowControls controls(window.get(), spec);
    ASSERT_FALSE(controls.buttons.isEmpty());

    // First one entry the checks accept: it is saved, so the save buttons do reach the file.
    if (!spec.entry.empty()) {
        const QByteArray file = readFileBytes(path);
        typeEntry(window.get(), spec);
        ui.answerYes(true);
        window->findChild<QPushButton*>(spec.answering.value(0))->click();
        ui.answerYes(false);
        EXPECT_EQ(ui.messages().value(ui.messages().size() - 1).left(2), QStringLiteral("成功"))
            << ui.messages().join(u'|').toStdString();
        EXPECT_NE(readFileBytes(path), file) << "the accepted entry was not saved";
    }

    // Rounds of three kinds, in turn: texts of every kind in every input; texts that could be
    // meant; and the accepted entry with one or two of its inputs replaced by a text of any
    // kind, saved, which puts each check against every kind of text (what passes is stored).
    int inputs = 0, presses = 0, entries = 0;
    const int asked = qEnvironmentVariableIntValue("TAVO_RELIABILITY_ROUNDS");  // longer runs by hand
    const int rounds = asked > 0 ? asked : 60;
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        QPushButton* b = nullptr;
        if (round % 3 == 2 && !spec.entry.empty()) {
            typeEntry(window.get(), spec);
            for (int k = std::uniform_int_distribution<int>(1, 2)(rnd); k > 0; --k) {
                const size_t i = std::uniform_int_distribution<size_t>(0, spec.entry.size() - 1)(rnd);
                InputDriver(window.get()).set(spec.entry[i].first, texts.next());
                ++inputs;
            }
            ++entries;
            b = window->findChild<QPushButton*>(spec.answering.value(0));
        } else {
            const bool meant = round % 3 == 1;
            inputs += fillInputs(controls, rnd, [&] {
                return meant && std::bernoulli_distribution(0.9)(rnd) ? texts.plausible() : texts.next();
            });
            // The answering buttons are pressed more often: they are where typed texts meet the file.
            b = controls.buttons[std::uniform_int_distribution<int>(0, int(controls.buttons.size()) - 1)(rnd)];
            for (QPushButton* a : controls.buttons)
                if (controls.answering(a) && std::bernoulli_distribution(0.5)(rnd)) b = a;
        }
        if (!b->isEnabled()) continue;
        const qsizetype before = ui.messages().size();
        b->click();
        ++presses;
        EXPECT_NE(screenPointer(), Pointer::Hourglass) << "after " << b->objectName().toStdString();
        // A delete while the code list reads "新規登録" has nothing to delete and says nothing.
        if (controls.answering(b) && !(b->text() == QStringLiteral("削除") && newEntryChosen(window.get()))) {
            EXPECT_GT(ui.messages().size(), before) << b->objectName().toStdString() << " pressed, nothing said";
        }
    }
    if (qEnvironmentVariableIsSet("TAVO_RELIABILITY_DEBUG"))  // every message, for runs by hand
        std::cout << ui.messages().join(u'\n').toStdString() << "\n";
    window.reset();

    EXPECT_EQ(queryColumn(path, QStringLiteral("PRAGMA integrity_check")), QVariantList{QStringLiteral("ok")});
    EXPECT_EQ(queryColumn(path, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name")), schema)
        << "the tables were changed";
    const QStringList unsound = unsoundValues(path);
    EXPECT_TRUE(unsound.isEmpty()) << unsound.join(u'\n').toStdString();

    std::cout << "[ figures ] " << spec.name << ": " << inputs << " inputs typed (" << entries
              << " accepted entries with inputs replaced), " << presses << " buttons pressed, "
              << ui.messages().size() << " messages, " << ui.opened().size() << " windows opened, "
              << queryColumn(path, QStringLiteral("SELECT count(*) FROM MainTbl")).value(0).toInt() << " play records, "
              << queryColumn(path, QStringLiteral("SELECT count(*) FROM MiseMst")).value(0).toInt() << " shops\n";
}

INSTANTIATE_TEST_SUITE_P(Windows, RandomInput, ::testing::ValuesIn(allWindows()),
                         [](const ::testing::TestParamInfo<WindowSpec>& i) { return windowName(i.param); });
