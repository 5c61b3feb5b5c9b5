// The capo and a change of tuning: the chord that sounds looked up in the file
// of the root fingered behind the capo, the names the scan gives, the notes the
// ruler tells, and the chord chosen looked up afresh.
#include <cstdio>

#include "files/error.h"
#include "fixture.h"

namespace {

using ladoris::NamingMode;
using model_test::ModelTest;

class Capo : public ModelTest {};

TEST_F(Capo, TheChordThatSoundsIsFingeredAsTheRootBelow) {
    // A file per root; its one major fingering presses string 1 at the file's
    // number: C.apl 1, C#.apl 2, ... H.apl 12, and B.apl 13.
    const char* files[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "H", "B"};
    for (int i = 0; i < 13; ++i) {
        char fret[3];
        std::snprintf(fret, sizeof fret, "%02d", i + 1);
        write(std::string(files[i]) + ".apl",
              {"*мажор", std::string(fret) + " 00 00 00 00 00", "*"});
    }
    struct Case {
        int root, capo;
        bool usa;
        const char* file;  // the file sought
        int firstFret;     // string 1 of its fingering
    };
    const Case cases[] = {
        {2, 2, false, "C.apl", 1},     // D with the capo at 2: C's shapes
        {0, 2, false, "A#.apl", 11},   // round the octave
        {1, 2, false, "H.apl", 12},    // C# at 2 is fingered as H in Europe mode ...
        {1, 2, true, "B.apl", 13},     // ... and from B.apl in USA mode
        {11, 12, false, "H.apl", 12},  // a capo of an octave fingers the root itself
        {11, 0, true, "B.apl", 13},   {4, 5, false, "H.apl", 12},
        {4, 5, true, "B.apl", 13},    {5, 1, true, "E.apl", 5},
    };
    for (const Case& c : cases) {
        if ((model->modeCaption() == "США") != c.usa) {
            model->switchNamingMode();
        }
        model->setCapo(c.capo);
        choose(c.root, 0);
        EXPECT_EQ(model->fingeringFileName(), c.file) << c.root << " capo " << c.capo;
        ASSERT_EQ(model->fingerings().size(), 1u) << c.file;
        EXPECT_EQ(model->boardFrets()[0], c.firstFret) << c.file;  // drawn relative to the capo
        EXPECT_EQ(model->message(), "");
    }
}

// A missing file is named as the file that was sought, not the root chosen.
TEST_F(Capo, MessagesNameTheFileSought) {
    write("C.apl", {"*мажор", "00 00 00 00 00 00"});  // no end line
    struct Case {
        int root, capo;
        const char* message;
    };
    const Case cases[] = {
        {2, 2, "Добавь * в конец файла C.apl !"},
        {0, 2, "Нет файла аппликатур A#.apl !"},
        {1, 2, "Нет файла аппликатур H.apl !"},
        {0, 0, "Добавь * в конец файла C.apl !"},
    };
    for (const Case& c : cases) {
        model->setCapo(c.capo);
        choose(c.root, 0);
        EXPECT_EQ(model->message(), c.message);
    }
}

TEST_F(Capo, OnlyFretsZeroToTwelveAreTaken) {
    for (int fret : {3, -1, 13, 99}) {
        model->setCapo(fret);
        EXPECT_EQ(model->capo(), 3) << fret;
    }
    model->setCapo(12);
    EXPECT_EQ(model->soundingTuning(), (ladoris::OpenPitch{76, 71, 67, 62, 57, 52}));
    model->setCapo(0);
    EXPECT_EQ(model->soundingTuning(), ladoris::kStandardTuning);
}

// Shapes typed or clicked count from the capo and are named as they sound.
TEST_F(Capo, TheScanNamesWhatSounds) {
    write("C.apl", {"*мажор", "00 01 00 02 03 99", "*m", "00 01 00 02 03 99", "*"});
    write("A#.apl", {"*m", "00 01 00 02 03 99", "*"});
    write("notes.apl", {"*7", "00 01 00 02 03 99", "*"});
    model->setCapo(2);
    const char* key[] = {"00", "01", "00", "02", "03", "99"};
    for (int k = 0; k < 6; ++k) {
        model->setFretField(k, key[k]);
    }
    model->setResult("");
    model->identify();
    EXPECT_EQ(model->result(), "Cm  D  Dm  notes7  ");
    // H.apl sounds C# two frets up; in USA mode the same file is skipped.
    write("H.apl", {"*m", "00 01 00 02 03 99", "*"});
    model->setResult("");
    model->identify();
    EXPECT_EQ(model->result(), "Cm  D  Dm  C#m  notes7  ");
}

// The ruler tells the notes that sound: the open strings raised by the capo.
TEST_F(Capo, TheRulerTellsTheNotesThatSound) {
    model->toggleRuler();
    model->setCapo(2);
    const std::string text = model->rulerDescription();
    EXPECT_NE(text.find("струна 6: открытая F#, лады с 1 по 12: G G# A A# H C C# D D# E F F#"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("струна 1: открытая F#,"), std::string::npos) << text;
    EXPECT_NE(text.find("струна 3: открытая A,"), std::string::npos) << text;
}

// After a change of tuning or capo the chord chosen is looked up again, from
// its first fingering; the summary line, the fields and the result stay.
TEST_F(Capo, TheChordChosenIsLookedUpAgain) {
    write("C.apl", {"*мажор", "03 03 03 03 03 03", "04 04 04 04 04 04", "*"});
    write("A#.apl", {"*мажор", "05 05 05 05 05 05", "*"});
    model->lookUpAgain();  // nothing chosen yet: nothing looked up
    EXPECT_TRUE(model->fingerings().empty());
    EXPECT_EQ(model->shownFingering(), std::nullopt);

    choose(0, 0);
    model->nextFingering();
    model->setFretField(0, "07");
    model->setResult("G  ");
    const std::string summary = model->summaryLine();
    model->setCapo(2);
    model->lookUpAgain();
    EXPECT_EQ(model->fingerings(), std::vector<std::string>{"05 05 05 05 05 05"});
    EXPECT_EQ(model->shownFingering(), 0);
    EXPECT_FALSE(model->nextEnabled() || model->previousEnabled());
    EXPECT_EQ(model->summaryLine(), summary);
    EXPECT_EQ(model->fretField(0), "07");
    EXPECT_EQ(model->result(), "G  ");

    model->setCapo(0);
    model->lookUpAgain();
    EXPECT_EQ(model->fingerings().size(), 2u);
    EXPECT_EQ(model->shownFingering(), 0);
    EXPECT_TRUE(model->nextEnabled());
}

// A switch of the naming mode that loses the root's selection does not lose
// the chord: it is looked up again all the same.
TEST_F(Capo, AChordWhoseRootTheModeSwitchDroppedIsLookedUpAgain) {
    write("H.apl", {"*m", "02 03 04 04 02 99", "*"});
    write("A.apl", {"*m", "00 01 02 02 00 99", "*"});
    choose(11, 1);
    model->switchNamingMode();
    model->switchNamingMode();
    ASSERT_EQ(model->root(), -1);
    model->setCapo(2);
    model->lookUpAgain();
    EXPECT_EQ(model->fingerings(), std::vector<std::string>{"00 01 02 02 00 99"});
}

}  // namespace
