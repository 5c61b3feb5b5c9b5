#pragma once
// A model of the main window run in a temporary data folder of its own, with
// fingering files written as a test needs them.
#include <gtest/gtest.h>

#include <fstream>  // for the tests' own odd files
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/mainwindowmodel.h"
#include "tests/fingerings/fixture.h"

namespace model_test {

class ModelTest : public fingerings_test::LibraryDir {
  protected:
    void SetUp() override {
        LibraryDir::SetUp();
        model = std::make_unique<ladoris::MainWindowModel>(dir);
    }

    // Writes `name` with the lines given in UTF-8, in the files' code page, each
    // ended by CR LF.
    void write(const std::string& name, std::initializer_list<std::string_view> lines) const {
        LibraryDir::write(name, fingerings_test::aplText(lines));
    }

    // C major's fingerings: `lines`, in blocks of ten under "*мажор".
    void majorFingerings(const std::vector<std::string>& lines) const {
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i % 10 == 0) {
                text += fingerings_test::kMajorHeader + "\r\n";
            }
            text += lines[i] + "\r\n";
            if (i % 10 == 9 || i + 1 == lines.size()) {
                text += "*\r\n";
            }
        }
        LibraryDir::write("C.apl", text);
    }

    // Chooses a root and a chord type as the chord-type list does.
    void choose(int root, int type) {
        model->setRoot(root);
        model->setType(type);
        model->chooseChord(ladoris::ChordList::Type);
    }

    std::unique_ptr<ladoris::MainWindowModel> model;
};

}  // namespace model_test
