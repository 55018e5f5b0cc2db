#include "quolmes/toolkit/platform/Sound.h"

#include <alsa/asoundlib.h>
#include <canberra.h>
#include <dlfcn.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// The sound library reports its failures itself on the standard error; a program that fails
// quietly without a sound device must not print them.
void IgnoreSoundLibraryError(const char*, int, const char*, int, const char*, ...)
{
}

template <typename Function>
Function Symbol(void* library, const char* name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}

// The functions of libcanberra the player calls. The library, and ALSA under it, are loaded by the
// player's thread when the first sound is asked for, so that no program waits for them before
// its first window is drawn. Neither is ever unloaded: an asynchronous sound plays on in threads
// of their own.
struct Canberra {
    decltype(&ca_context_create) ContextCreate = nullptr;
    decltype(&ca_context_destroy) ContextDestroy = nullptr;
    decltype(&ca_context_play_full) ContextPlayFull = nullptr;
    decltype(&ca_context_cancel) ContextCancel = nullptr;
    decltype(&ca_proplist_create) ProplistCreate = nullptr;
    decltype(&ca_proplist_destroy) ProplistDestroy = nullptr;
    decltype(&ca_proplist_sets) ProplistSets = nullptr;

    static std::optional<Canberra> Load()
    {
        // ALSA is quiet before libcanberra's ALSA backend can make it speak.
        if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
            if (auto setHandler = Symbol<decltype(&snd_lib_error_set_handler)>(alsa, "snd_lib_error_set_handler"))
                setHandler(IgnoreSoundLibraryError);
        }
        void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return std::nullopt;
        Canberra canberra;
        canberra.ContextCreate = Symbol<decltype(&ca_context_create)>(library, "ca_context_create");
        canberra.ContextDestroy = Symbol<decltype(&ca_context_destroy)>(library, "ca_context_destroy");
        canberra.ContextPlayFull = Symbol<decltype(&ca_context_play_full)>(library, "ca_context_play_full");
        canberra.ContextCancel = Symbol<decltype(&ca_context_cancel)>(library, "ca_context_cancel");
        canberra.ProplistCreate = Symbol<decltype(&ca_proplist_create)>(library, "ca_proplist_create");
        canberra.ProplistDestroy = Symbol<decltype(&ca_proplist_destroy)>(library, "ca_proplist_destroy");
        canberra.ProplistSets = Symbol<decltype(&ca_proplist_sets)>(library, "ca_proplist_sets");
        if (!canberra.ContextCreate || !canberra.ContextDestroy || !canberra.ContextPlayFull ||
            !canberra.ContextCancel || !canberra.ProplistCreate || !canberra.ProplistDestroy || !canberra.ProplistSets)
            return std::nullopt;
        return canberra;
    }
};

// Lets a caller wait for the end of its request: the end of a synchronous sound or of a stop.
struct Completion {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool succeeded = false;

    void Finish(bool success)
    {
        const std::lock_guard lock(mutex);
        done = true;
        succeeded = success;
        ended.notify_one();
    }

    bool Wait()
    {
        std::unique_lock lock(mutex);
        ended.wait(lock, [this] { return done; });
        return succeeded;
    }
};

void SoundFinished(ca_context*, std::uint32_t, int errorCode, void* userdata)
{
    static_cast<Completion*>(userdata)->Finish(errorCode == CA_SUCCESS);
}

constexpr std::uint32_t SoundId = 1;

// A sound to start, or with an empty path a stop of every sound. A request without a completion is
// an asynchronous sound, which nobody waits for.
struct Request {
    std::string path;
    Completion* completion = nullptr;
};

// One thread plays every sound of the program, in the order asked for, through one context for
// the whole run: it keeps the device open between sounds and lets an asynchronous sound outlive
// the call that started it. The thread starts with the first request and ends with the program.
class Player {
public:
    static Player& Instance()
    {
        static Player player;
        return player;
    }

    Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    ~Player()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable())
            thread_.join();
    }

    void Submit(Request request)
    {
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(std::move(request));
            if (!thread_.joinable())
                thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
    }

private:
    void Run()
    {
        ca_context* context = nullptr;
        std::optional<Canberra> canberra;
        bool loaded = false;
        for (;;) {
            Request request;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                // A program that ends starts no more sounds.
                if (stopping_) {
                    for (const Request& left : queue_) {
                        if (left.completion != nullptr)
                            left.completion->Finish(false);
                    }
                    queue_.clear();
                    break;
                }
                request = std::move(queue_.front());
                queue_.pop_front();
            }
            if (!loaded) {
                loaded = true;
                canberra = Canberra::Load();
                if (canberra && canberra->ContextCreate(&context) != CA_SUCCESS)
                    context = nullptr;
            }
            const bool played = context != nullptr && Serve(*canberra, context, request);
            if (!played && request.completion != nullptr)
                request.completion->Finish(false);
        }
        if (context != nullptr)
            canberra->ContextDestroy(context);
    }

    // Starts or stops; answers whether the request reached the library, which then finishes its
    // completion itself.
    static bool Serve(const Canberra& canberra, ca_context* context, const Request& request)
    {
        if (request.path.empty()) {
            request.completion->Finish(canberra.ContextCancel(context, SoundId) == CA_SUCCESS);
            return true;
        }
        ca_proplist* properties = nullptr;
        if (canberra.ProplistCreate(&properties) != CA_SUCCESS)
            return false;
        canberra.ProplistSets(properties, CA_PROP_MEDIA_FILENAME, request.path.c_str());
        const int result = request.completion != nullptr
            ? canberra.ContextPlayFull(context, SoundId, properties, SoundFinished, request.completion)
            : canberra.ContextPlayFull(context, SoundId, properties, nullptr, nullptr);
        canberra.ProplistDestroy(properties);
        return result == CA_SUCCESS;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace

bool sndPlaySound(const char* soundName, std::uint16_t flags)
{
    if (soundName == nullptr) {
        Completion completion;
        Player::Instance().Submit(Request{std::string(), &completion});
        return completion.Wait();
    }

    std::error_code error;
    std::string path = std::filesystem::absolute(soundName, error).string();
    if (error || path.empty() || access(path.c_str(), R_OK) != 0)
        return false;

    if (flags & SND_ASYNC) {
        Player::Instance().Submit(Request{std::move(path), nullptr});
        return true;
    }
    Completion completion;
    Player::Instance().Submit(Request{std::move(path), &completion});
    return completion.Wait();
}
