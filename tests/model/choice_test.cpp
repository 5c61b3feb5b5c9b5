// The chord chosen: the lists' defaults, the summary line, the root's syllable
// name, the lookup's messages, and the naming mode and note ruler switches.
#include "files/error.h"
#include "fixture.h"

namespace {

using ladoris::NamingMode;
using model_test::ModelTest;

class Choice : public ModelTest {};

// The first choice gives the other list its first entry.
TEST_F(Choice, ListsWithoutSelectionTakeTheirFirstEntry) {
    struct Case {
        int root, type;  // as the user left the lists
        int wantRoot, wantType;
        const char* summary;
    };
    const Case cases[] = {
        {-1, 1, 0, 1, "Cm -  минорное трезвучие:  До,Ре#,Соль (C,D#,G)"},
        {2, -1, 2, 0, "D -  мажорное трезвучие:  Ре,Фа#,Ля (D,F#,A)"},
        {-1, -1, 0, 0, "C -  мажорное трезвучие:  До,Ми,Соль (C,E,G)"},
        {4, 13, 4, 13, "Em7 -  малый минорный септаккорд:  Ми,Соль,Си,Ре (E,G,H,D)"},
    };
    for (const Case& c : cases) {
        model->setRoot(c.root);
        model->setType(c.type);
        model->ComboBoxChange();
        EXPECT_EQ(model->root(), c.wantRoot);
        EXPECT_EQ(model->type(), c.wantType);
        EXPECT_EQ(model->summaryLine(), c.summary);
        EXPECT_EQ(model->ChordNotes,
                  model->summaryLine().substr(model->summaryLine().rfind(": ") + 2));
    }
    EXPECT_EQ(model->rootSolfege(), "Ми");
}

TEST_F(Choice, LookupMessagesAndLines) {
    write("C.apl", {"*мажор", "00 00 00 00 00 00", "*"});
    write("D.apl", {"*мажор", "01 01 01 01 01 01", "02 02 02 02 02 02"});  // no end line
    write("E.apl", {"*мажор", "01 01 01 01 01 01", "02 02 02 02 02 02", "03 03 03 03 03 03", "*",
                    "*мажор", "04 04 04 04 04 04", "05 05 05 05 05 05", "*"});
    struct Case {
        int root;
        const char* message;
        size_t lines;
        int count;  // FingeringCount: the lines taken from the block read last
    };
    const Case cases[] = {
        {1, "Нет файла аппликатур C#.apl !", 0, 0},
        {2, "Добавь * в конец файла D.apl !", 11, 11},
        {0, "", 1, 1},
        {4, "", 5, 2},
    };
    for (const Case& c : cases) {
        choose(c.root, 0);
        EXPECT_EQ(model->message(), c.message);
        EXPECT_EQ(model->fingerings().size(), c.lines);
        EXPECT_EQ(model->FingeringCount, c.count) << c.root;
    }
}

// A file that fails while it is read leaves the list as far as it came, and
// the fretboard on it, never on the previous chord's fingering.
TEST_F(Choice, FailedLookupLeavesTheBoardOnTheList) {
    write("C.apl", {"*мажор", "01 02 02 03 00 99", "03 03 03 03 03 03", "*"});
    std::ofstream(dir / "C#.apl", std::ios::binary) << std::string(70000, '0');
    choose(0, 0);
    model->nextFingering();
    try {
        choose(1, 0);
        FAIL() << "no error";
    } catch (const ladoris::Error& e) {
        EXPECT_STREQ(e.what(), "Line too long in C#.apl");
    }
    EXPECT_TRUE(model->fingerings().empty());
    EXPECT_EQ(model->shownFingering(), std::nullopt);
    EXPECT_FALSE(model->previousEnabled() || model->nextEnabled());
    EXPECT_EQ(model->FingeringIndex, 0);
}

TEST_F(Choice, NamingModeSwitches) {
    struct State {
        const char* caption;
        const char* letter11;
        const char* item10;
        const char* item11;
    };
    const State states[] = {{"США", "B", "A# (Bb)", "B"}, {"ЕВРОПА", "H", "A# (B)", "H"}};
    EXPECT_EQ(model->modeCaption(), "ЕВРОПА");
    for (const State& s : states) {
        EXPECT_EQ(model->switchNamingMode(), "");  // the ruler is hidden: no picture
        EXPECT_EQ(model->modeCaption(), s.caption);
        EXPECT_EQ(model->modeButtonName(), std::string("Названия нот: ") + s.caption);
        EXPECT_EQ(model->NoteLetters[11], s.letter11);
        EXPECT_EQ(model->NoteLetters[10], "A#");
        EXPECT_EQ(model->rootItems()[10], s.item10);
        EXPECT_EQ(model->rootItems()[11], s.item11);
    }
}

// The summary line stays until the next choice, which spells with the new
// letters; a selected root 10 or 11 is lost with its entry.
TEST_F(Choice, NamingModeKeepsOrDropsTheRootSelection) {
    choose(4, 0);
    model->switchNamingMode();
    EXPECT_EQ(model->root(), 4);
    EXPECT_EQ(model->summaryLine(), "E -  мажорное трезвучие:  Ми,Соль#,Си (E,G#,H)");
    choose(4, 1);
    EXPECT_EQ(model->summaryLine(), "Em -  минорное трезвучие:  Ми,Соль,Си (E,G,B)");
    for (int root : {10, 11}) {
        choose(root, 1);
        model->switchNamingMode();
        EXPECT_EQ(model->root(), -1);
        model->setType(2);
        model->ComboBoxChange();
        EXPECT_EQ(model->root(), 0);
    }
}

TEST_F(Choice, NoteRulerPictures) {
    struct Step {
        bool toggle;  // else switch the naming mode
        const char* picture;
        const char* caption;
    };
    const Step steps[] = {
        {true, "t_europa.BMP", "Скрыть нотную линейку"},
        {false, "t_usa.bmp", "Скрыть нотную линейку"},
        {true, "textura.bmp", "Показать нотную линейку"},
        {false, "", "Показать нотную линейку"},
        {true, "t_europa.BMP", "Скрыть нотную линейку"},
        {false, "t_usa.bmp", "Скрыть нотную линейку"},
        {true, "textura.bmp", "Показать нотную линейку"},
        {true, "t_usa.bmp", "Скрыть нотную линейку"},
    };
    for (const Step& s : steps) {
        const std::string_view picture =
            s.toggle ? model->toggleRuler() : model->switchNamingMode();
        EXPECT_EQ(picture, s.picture);
        EXPECT_EQ(model->rulerCaption(), s.caption);
    }
}

}  // namespace
