#include <gtest/gtest.h>

#include <string>

#include "platform/ui/UiTextures.h"

namespace gn {
namespace {

// A window closed and opened again brings a new GL context without the old textures:
// every texture drawn afterwards must be uploaded again, not drawn with a dead name.
TEST(UiTextures, AClosedWindowsTexturesAreUploadedAgainOnTheirNextDraw) {
    int uploads = 0;
    UiTextures::SetUploader([&uploads](const UiTexture&) {
        ++uploads;
        return reinterpret_cast<void*>(static_cast<uintptr_t>(0x1000 + uploads));
    });
    std::string error;
    const UiTexture* tick = UiTextures::Load("checkmark", &error);
    ASSERT_NE(tick, nullptr) << error;
    UiTextures::ForgetUploads();  // whatever an earlier test left
    uploads = 0;
    void* first = UiTextures::TextureId(*tick);
    EXPECT_EQ(UiTextures::TextureId(*tick), first) << "uploaded once per context";
    EXPECT_EQ(uploads, 1);
    UiTextures::ForgetUploads();
    void* second = UiTextures::TextureId(*tick);
    EXPECT_EQ(uploads, 2);
    EXPECT_NE(second, first);
    EXPECT_EQ(tick->width > 0 && !tick->rgba.empty(), true) << "the pixels stay for the upload";
    UiTextures::SetUploader(nullptr);
    UiTextures::ForgetUploads();
}

}  // namespace
}  // namespace gn
