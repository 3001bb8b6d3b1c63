#pragma once
// A preference store of its own in a temp folder, for tests of saved state.
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "tests/support/TestSupport.h"

namespace upright::test {

class PrefsFixture : public ::testing::Test {
protected:
    PrefsFixture() {
        engine::Paths::SetPersistentDataPath(dir.Path());
        engine::PreferencesStore::ResetDefault();
    }
    ~PrefsFixture() override {
        engine::PreferencesStore::ResetDefault();
        engine::Paths::ResetSettings();
    }
    engine::PreferencesStore& Store() { return engine::PreferencesStore::Default(); }

    engine::test::TempDir dir;
    engine::LogCapture log;
};

} // namespace upright::test
