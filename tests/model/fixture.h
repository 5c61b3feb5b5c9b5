#pragma once
// A model of the main window run in a temporary data folder of its own, with
// fingering files written as a test needs them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/cp1251.h"
#include "model/mainwindowmodel.h"

namespace model_test {

class ModelTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ladoris-model-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        model = std::make_unique<ladoris::MainWindowModel>(dir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Writes `name` with the lines given in UTF-8, in the files' code page, each
    // ended by CR LF.
    void write(const std::string& name, std::initializer_list<std::string_view> lines) const {
        std::string text;
        for (std::string_view line : lines) {
            text += ladoris::utf8ToCp1251(line) + "\r\n";
        }
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    // C major's fingerings: `lines`, in blocks of ten under "*мажор".
    void majorFingerings(const std::vector<std::string>& lines) const {
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i % 10 == 0) {
                text += ladoris::utf8ToCp1251("*мажор") + "\r\n";
            }
            text += lines[i] + "\r\n";
            if (i % 10 == 9 || i + 1 == lines.size()) {
                text += "*\r\n";
            }
        }
        std::ofstream(dir / "C.apl", std::ios::binary) << text;
    }

    // Chooses a root and a chord type as the chord-type list does.
    void choose(int root, int type) {
        model->setRoot(root);
        model->setType(type);
        model->chooseChord(ladoris::ChordList::Type);
    }

    std::filesystem::path dir;
    std::unique_ptr<ladoris::MainWindowModel> model;
};

}  // namespace model_test
