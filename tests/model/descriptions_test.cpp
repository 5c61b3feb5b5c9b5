// What a screen reader is told of the fretboard and of the note ruler, the
// ruler in the data folder's tuning.
#include "files/error.h"
#include "fixture.h"

namespace {

using model_test::ModelTest;

class Descriptions : public ModelTest {};

TEST_F(Descriptions, FingeringShownStringByString) {
    majorFingerings({"00 01 00 02 03 99", "99 99 99 99 99 99", "01 0x 00 00 00 00"});
    EXPECT_EQ(model->fingeringDescription(), "аппликатура не показана");
    choose(0, 0);
    EXPECT_EQ(
        model->fingeringDescription(),
        "аппликатура 1 из 3, позиция I: струна 1 открыта, струна 2 — 1 лад, струна 3 открыта, "
        "струна 4 — 2 лад, струна 5 — 3 лад, струна 6 не играет");
    model->nextFingering();
    EXPECT_EQ(model->fingeringDescription(),
              "аппликатура 2 из 3, открытая позиция: струна 1 не играет, струна 2 не играет, "
              "струна 3 не играет, "
              "струна 4 не играет, струна 5 не играет, струна 6 не играет");
    EXPECT_THROW(model->nextFingering(), ladoris::Error);
    EXPECT_EQ(model->fingeringDescription(),
              "аппликатура 3 из 3: струна 1 — 1 лад, ошибка в аппликатуре");
    EXPECT_EQ(model->fretboardDescription(), model->fingeringDescription());
    model->NoVisibleImage();
    EXPECT_EQ(model->fingeringDescription(), "аппликатура не показана");
}

// The ruler names every string's open note in the folder's tuning, then its
// notes at frets 1 to 12, in the naming mode's letters.
TEST(RulerDescription, InTheTuningOfTheFolder) {
    struct Case {
        ladoris::OpenPitch tuning;  // string 1 first
        const char* string6;
        const char* string1;
    };
    const Case cases[] = {
        {ladoris::kStandardTuning,
         "струна 6: открытая E, лады с 1 по 12: F F# G G# A A# H C C# D D# E",
         "струна 1: открытая E, лады с 1 по 12: F F# G G# A A# H C C# D D# E"},
        {{64, 59, 55, 50, 45, 38},  // drop D
         "струна 6: открытая D, лады с 1 по 12: D# E F F# G G# A A# H C C# D",
         "струна 1: открытая E,"},
        {{62, 57, 55, 50, 45, 38},  // DADGAD
         "струна 6: открытая D,",
         "струна 1: открытая D, лады с 1 по 12: D# E F F# G G# A A# H"},
    };
    for (const Case& c : cases) {
        ladoris::MainWindowModel m(".", c.tuning);
        EXPECT_EQ(m.rulerDescription(), "");
        m.toggleRuler();
        const std::string text = m.rulerDescription();
        EXPECT_EQ(text.rfind("Нотная линейка. струна 1: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.string6), std::string::npos) << text;
        EXPECT_NE(text.find(c.string1), std::string::npos) << text;
        EXPECT_EQ(m.fretboardDescription(), "аппликатура не показана. " + text);
    }
    // DADGAD string by string: D A D G A D, string 6 first.
    ladoris::MainWindowModel dadgad(".", {62, 57, 55, 50, 45, 38});
    dadgad.toggleRuler();
    const std::string text = dadgad.rulerDescription();
    std::string opens;
    for (size_t at = text.find("открытая "); at != std::string::npos;
         at = text.find("открытая ", at + 1)) {
        opens = text.substr(at + std::string("открытая ").size(), 1) + opens;
    }
    EXPECT_EQ(opens, "DADGAD");
    // In USA naming mode B natural is "B".
    dadgad.switchNamingMode();
    EXPECT_NE(dadgad.rulerDescription().find("A A# B C"), std::string::npos);
}

}  // namespace
