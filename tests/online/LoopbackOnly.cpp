#include <QByteArray>
#include <gtest/gtest.h>

namespace {
// Before any test runs, every service address points at a closed loopback port, so a test that
// forgets to start its server fails instead of reaching the public services.
class LoopbackOnly : public ::testing::Environment {
public:
    void SetUp() override {
        for (const char* name :
             {"QUILLET_TMDB_API_URL", "QUILLET_TMDB_IMAGE_URL", "QUILLET_SUBTITLES_URL",
              "QUILLET_VIDEO_URL", "QUILLET_SEARCH_URL"})
            qputenv(name, QByteArray("https://127.0.0.1:9"));
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new LoopbackOnly);
} // namespace
