// Test support: a map document with a temporary folder to load it from and save it to.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/Exceptions.h"
#include "map/FurcUtils2.h"
#include "testing/TempFolder.h"

namespace tolvane::testing {

// A fixture holding one map document and a temporary folder.
class TMapFileTest : public ::testing::Test {
 protected:
  // Writes bytes to a file and loads it; returns the failure message, or "" on success.
  std::string Load(const std::string& bytes) {
    WriteFile(FFolder / "in.map", bytes);
    try {
      FMap.LoadFromFile(FFolder / "in.map");
      return "";
    } catch (const Exception& e) {
      return e.Message();
    }
  }
  // Saves the document and returns the bytes of the saved file.
  std::string SaveAndRead() {
    FMap.SaveToFile(FFolder / "out.map");
    return ReadFile(FFolder / "out.map");
  }

  TTempFolder FFolder;
  TFurcMapReader FMap;
};

}  // namespace tolvane::testing
