// What the user types for a tuning: six pitches, string 6 first, or a shipped
// tuning's name; anything else gets one line saying what is wrong, and is
// refused exactly where tunegen refuses it. And the name the title gives a
// tuning.
#include "tunings/tuningtext.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using ladoris::OpenPitch;
using ladoris::tunings::readTuningText;

// String 1 first, written out apart from the presets.
constexpr OpenPitch kStandard = {64, 59, 55, 50, 45, 40};
// Same as kStandard except the last entry: string 6 drops from 40 to 38, two semitones lower.
constexpr OpenPitch kDropD = {64, 59, 55, 50, 45, 38};
// The cases type DADGAD string 6 first, "D2 A2 D3 G3 A3 D4", so the array holds them reversed: D4,
// here 62, comes first.
constexpr OpenPitch kDadgad = {62, 57, 55, 50, 45, 38};
// Each of kStandard's six pitches one lower, so "Eb2…" and "D#2…" must both read to it.
constexpr OpenPitch kHalfDown = {63, 58, 54, 49, 44, 39};
constexpr OpenPitch kOpenC = {64, 60, 55, 48, 43, 36};

// Each text must give exactly these pitches and an empty message.
TEST(ReadTuningText, SixPitchesOrAShippedTuningsName) {
    struct Case {
        const char* text;
        OpenPitch openPitch;
        // When false, only readTuningText is checked: these use Unicode ♭/♯, Cyrillic letters or
        // Russian names, which parseTuning is not asked to read.
        bool tunegenToo;  // tunegen reads it as well
    };
    // The array is string 1 first while the text is string 6 first. So "C1 C1 C1 C6 C6 C6" gives
    // {84, 84, 84, 24, 24, 24}: C1 is 24 and C6 is 84, the two ends of the range.
    const Case cases[] = {
        {"D2 A2 D3 G3 A3 D4", kDadgad, true},
        {" d2, a2,d3 g3\ta3 d4 ", kDadgad, true},
        {"E2 A2 D3 G3 H3 E4", kStandard, true},
        {"Eb2 Ab2 Db3 Gb3 Bb3 Eb4", kHalfDown, true},
        {"D#2 G#2 C#3 F#3 A#3 D#4", kHalfDown, true},
        {"E♭2 A♭2 C♯3 F♯3 A♯3 E♭4", kHalfDown, false},
        {"Е2 А2 D3 G3 Н3 Е4", kStandard, false},  // E, A and H typed in Cyrillic
        {"C2 G2 C3 G3 C4 E4", kOpenC, true},
        {"C1 C1 C1 C6 C6 C6", {84, 84, 84, 24, 24, 24}, true},
        {"drop-d", kDropD, true},
        {"Drop D", kDropD, true},
        {"DADGAD", kDadgad, true},
        {"Строй Drop D", kDropD, false},
        {"Стандартный строй", kStandard, false},
        {"на полтона ниже (E♭)", kHalfDown, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = readTuningText(c.text);
        EXPECT_EQ(read.openPitch, c.openPitch);
        EXPECT_EQ(read.message, "");
        if (c.tunegenToo) {
            // Checks that both readers agree on the pitches, not just that both accept the text.
            EXPECT_EQ(ladoris::tuning::parseTuning(c.text), c.openPitch);
        }
    }
}

// Each bad text must give no pitches and a message containing the expected fragment.
TEST(ReadTuningText, SaysInOneLineWhatIsWrong) {
    struct Case {
        const char* text;
        const char* says;  // a part of the message
    };
    // Each text here must be refused by both readers; only part of each message is matched.
    const Case cases[] = {
        {"", "Введите шесть нот, от 6-й струны к 1-й, например: D2 A2 D3 G3 B3 E4"},
        {"  ", "Введите шесть нот"},
        {"D2 A2 D3 G3 B3",
         "Нужно шесть нот, от 6-й струны к 1-й (например: D2 A2 D3 G3 B3 E4), а "
         "введено нот: 5"},
        {"D2 A2 D3 G3 B3 E4 A4", "введено нот: 7"},
        {"X2 A2 D3 G3 B3 E4", "«X2» — не нота: нужна буква от A до G"},
        {"D2 A2 D3 G3 B3 E", "«E» — не нота"},
        {"B0 A2 D3 G3 B3 E4", "Струна 6: B0 ниже C1, а струну гитары строят от C1 до C6"},
        {"D2 A2 D3 G3 B3 C#6", "Струна 1: C#6 выше C6"},
        {"Cb1 A2 D3 G3 B3 E4", "Струна 6: Cb1 ниже C1"},
        {"drop q", "Нет строя «drop q»: введите шесть нот"},
        {"E A D G B E", "У каждой ноты нужна октава, например: D2 A2 D3 G3 B3 E4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = readTuningText(c.text);
        EXPECT_EQ(read.openPitch, std::nullopt);
        EXPECT_NE(read.message.find(c.says), std::string::npos) << read.message;
        EXPECT_EQ(read.message.find('\n'), std::string::npos);
        // parseTuning must throw TuningError on every text refused above, so the two readers
        // refuse the same inputs.
        EXPECT_THROW(ladoris::tuning::parseTuning(c.text), ladoris::TuningError);
    }
}

TEST(TitleName, NoneForStandardTheShortNameForAShippedTuningElseThePitches) {
    using ladoris::tunings::titleName;
    EXPECT_EQ(titleName(kStandard), "");
    EXPECT_EQ(titleName(kDropD), "Drop D");
    EXPECT_EQ(titleName(kDadgad), "DADGAD");
    EXPECT_EQ(titleName(kHalfDown), "на полтона ниже (E♭)");
    EXPECT_EQ(titleName(kOpenC), "C2 G2 C3 G3 C4 E4");
    EXPECT_EQ(titleName({63, 58, 54, 49, 44, 37}), "C#2 G#2 C#3 F#3 A#3 D#4");
    using ladoris::tunings::activeTuningName;
    // With capo 0 the capo is left out, so standard tuning gets an empty name; with a capo and
    // standard, only the capo is named.
    EXPECT_EQ(activeTuningName(kStandard, 0), "");
    EXPECT_EQ(activeTuningName(kStandard, 2), "каподастр 2");
    EXPECT_EQ(activeTuningName(kDropD, 0), "Drop D");
    EXPECT_EQ(activeTuningName(kDropD, 2), "Drop D, каподастр 2");
    EXPECT_EQ(activeTuningName(kOpenC, 12), "C2 G2 C3 G3 C4 E4, каподастр 12");
    // Every shipped tuning has a short name, and no two share one.
    std::set<std::string> names;
    // A set catches any repeated short name: insert returns false for a duplicate.
    for (const auto& p : ladoris::tuning::presets()) {
        EXPECT_NE(std::string(p.shortName), "") << p.folder;
        EXPECT_TRUE(names.insert(p.shortName).second) << p.folder;
    }
}

}  // namespace
