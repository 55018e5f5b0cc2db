#include "quolmes/toolkit/platform/Sound.h"

#include <alsa/asoundlib.h>
#include <canberra.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

namespace {

// The sound library reports its failures itself on the standard error; a program that fails
// quietly without a sound device must not print them.
void IgnoreSoundLibraryError(const char*, int, const char*, int, const char*, ...)
{
}

struct ContextDeleter {
    void operator()(ca_context* context) const { ca_context_destroy(context); }
};

// One context for the whole run: it keeps the device open between sounds and lets an
// asynchronous sound outlive the call that started it.
ca_context* SoundContext()
{
    static const std::unique_ptr<ca_context, ContextDeleter> context = [] {
        snd_lib_error_set_handler(IgnoreSoundLibraryError);
        ca_context* made = nullptr;
        if (ca_context_create(&made) != CA_SUCCESS)
            return std::unique_ptr<ca_context, ContextDeleter>();
        return std::unique_ptr<ca_context, ContextDeleter>(made);
    }();
    return context.get();
}

// Lets a synchronous call wait for the end of its sound.
struct Completion {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    int result = CA_SUCCESS;
};

void SoundFinished(ca_context*, std::uint32_t, int errorCode, void* userdata)
{
    auto* completion = static_cast<Completion*>(userdata);
    const std::lock_guard lock(completion->mutex);
    completion->done = true;
    completion->result = errorCode;
    completion->ended.notify_one();
}

constexpr std::uint32_t SoundId = 1;

} // namespace

bool sndPlaySound(const char* soundName, std::uint16_t flags)
{
    ca_context* context = SoundContext();
    if (context == nullptr)
        return false;
    if (soundName == nullptr)
        return ca_context_cancel(context, SoundId) == CA_SUCCESS;

    std::error_code error;
    const std::string path = std::filesystem::absolute(soundName, error).string();
    if (error)
        return false;

    ca_proplist* properties = nullptr;
    if (ca_proplist_create(&properties) != CA_SUCCESS)
        return false;
    const std::unique_ptr<ca_proplist, int (*)(ca_proplist*)> owner(properties, ca_proplist_destroy);
    ca_proplist_sets(properties, CA_PROP_MEDIA_FILENAME, path.c_str());

    if (flags & SND_ASYNC)
        return ca_context_play_full(context, SoundId, properties, nullptr, nullptr) == CA_SUCCESS;

    Completion completion;
    if (ca_context_play_full(context, SoundId, properties, SoundFinished, &completion) != CA_SUCCESS)
        return false;
    std::unique_lock lock(completion.mutex);
    completion.ended.wait(lock, [&completion] { return completion.done; });
    return completion.result == CA_SUCCESS;
}
