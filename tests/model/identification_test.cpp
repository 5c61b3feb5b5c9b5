// The fret fields and the chords they name, as the result field shows them.
#include "files/error.h"
#include "fixture.h"

namespace {

using model_test::ModelTest;

class Identification : public ModelTest {
  protected:
    void type(const std::array<const char*, 6>& frets) {
        model->setFretField(0, frets[0]);
        model->startNewFingering();
        for (int k = 1; k < 6; ++k) {
            model->setFretField(k, frets[static_cast<size_t>(k)]);
        }
    }
};

TEST_F(Identification, NamesAppendedToWhatTheResultHolds) {
    write("A.apl", {"*m7", "01 02 02 03 00 99", "*"});
    write("C.apl", {"*6", "01 02 02 03 00 99", "*мажор", "03 02 00 00 00 03", "*"});
    write("B.apl", {"*мажор", "01 02 02 03 00 99", "*"});  // the USA naming mode's file
    const std::string hint = ". 01 02 02 03 00 99 (если струна не играет )";

    type({"01", "02", "02", "03", "00", "99"});
    EXPECT_TRUE(model->fretFieldFull(5));
    model->identify();
    EXPECT_EQ(model->result(), "Am7  C6  ");
    EXPECT_EQ(model->resultDescription(), "Найдено: Am7  C6  " + hint);

    // A miss says so; the same miss again changes nothing; a match is appended.
    type({"07", "07", "07", "07", "07", "07"});
    EXPECT_EQ(model->resultDescription(), "");
    model->identify();
    EXPECT_EQ(model->result(), "Аккорд не определен");
    EXPECT_EQ(model->resultDescription(), "Аккорд не определен" + hint);
    model->identify();
    EXPECT_EQ(model->result(), "Аккорд не определен");
    type({"03", "02", "00", "00", "00", "03"});
    model->setResult("Аккорд не определен");  // the field as the user left it
    model->identify();
    EXPECT_EQ(model->result(), "Аккорд не определенC  ");

    // The twelfth root's file follows the naming mode.
    model->switchNamingMode();
    type({"01", "02", "02", "03", "00", "99"});
    model->identify();
    EXPECT_EQ(model->result(), "Am7  B  C6  ");
}

TEST_F(Identification, FieldOfOneCharacterMatchesNoFullLine) {
    write("C.apl", {"*m", "01 02 02 03 00 99", "*"});
    type({"01", "02", "2", "03", "00", "99"});
    model->identify();
    EXPECT_EQ(model->result(), "Аккорд не определен");
}

TEST_F(Identification, FloodOfMatchesStopsAtTheFieldsLimit) {
    std::string flood = "*" + std::string(2000, 'x') + "\r\n";
    for (int i = 0; i < 200000; ++i) {
        flood += "0\r\n";
    }
    std::ofstream(dir / "Z.apl", std::ios::binary) << flood;
    type({"01", "02", "02", "03", "00", "99"});
    model->identify();
    EXPECT_EQ(ladoris::utf8Length(model->result()),
              static_cast<size_t>(ladoris::MainWindowModel::kResultLimit));
    EXPECT_EQ(model->result().substr(0, 2001), "Z" + std::string(2000, 'x'));
}

// A file that cannot be read ends the scan with the names found before it; a
// folder that cannot be listed names nothing, not even "not identified".
TEST_F(Identification, FailuresKeepWhatWasFound) {
    write("A.apl", {"*m7", "01 02 02 03 00 99", "*"});
    std::ofstream(dir / "C.apl", std::ios::binary) << std::string(70000, '0');
    type({"01", "02", "02", "03", "00", "99"});
    EXPECT_THROW(model->identify(), ladoris::Error);
    EXPECT_EQ(model->result(), "Am7  ");

    ladoris::MainWindowModel elsewhere(dir / "absent");
    elsewhere.setFretField(0, "01");
    try {
        elsewhere.identify();
        FAIL() << "no error";
    } catch (const ladoris::Error& e) {
        EXPECT_STREQ(e.what(), "Cannot read the folder: No such file or directory");
    }
    EXPECT_EQ(elsewhere.result(), "");
}

}  // namespace
