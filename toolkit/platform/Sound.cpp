#include "quolmes/toolkit/platform/Sound.h"

#include <alsa/asoundlib.h>
#include <canberra.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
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

constexpr std::uint32_t SoundId = 1;

// A sound to start, from a regular file that the caller has opened, or without one a stop of every
// sound. A request without a completion is an asynchronous sound, which nobody waits for.
struct Request {
    int file = -1;
    Completion* completion = nullptr;
};

// A sound that the library plays: its file stays open until the library says that it has ended.
struct Playing {
    int file;
    Completion* completion;

    void End(bool success) const
    {
        close(file);
        if (completion != nullptr)
            completion->Finish(success);
    }
};

void SoundFinished(ca_context*, std::uint32_t, int errorCode, void* userdata)
{
    const std::unique_ptr<Playing> playing(static_cast<Playing*>(userdata));
    playing->End(errorCode == CA_SUCCESS);
}

// One thread plays every sound of the program, in the order asked for, through one context for
// the whole run: it keeps the device open between sounds and lets an asynchronous sound outlive
// the call that started it. The thread starts with the first request and ends with the program,
// which waits for it only a short while: a sound never holds up the program's end.
class Player {
public:
    // The player is never destroyed, so that a thread still inside the sound library when the
    // program ends touches nothing freed.
    static Player& Instance()
    {
        static Player* const player = new Player;
        static const StopAtExit stop{*player};
        return *player;
    }

    Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void Submit(Request request)
    {
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(request);
            if (!thread_.joinable()) {
                running_ = true;
                thread_ = std::thread([this] { Run(); });
            }
        }
        wake_.notify_one();
    }

private:
    static constexpr std::chrono::seconds StopWait{1};

    struct StopAtExit {
        Player& player;
        ~StopAtExit() { player.Stop(); }
    };

    // Asks the thread to end, and waits for it up to StopWait; a thread that has not ended by then
    // is left to end with the process.
    void Stop()
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        wake_.notify_one();
        const bool ended = stopped_.wait_for(lock, StopWait, [this] { return !running_; });
        lock.unlock();
        if (!thread_.joinable())
            return;
        if (ended)
            thread_.join();
        else
            thread_.detach();
    }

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
                    for (const Request& left : queue_)
                        Drop(left);
                    queue_.clear();
                    break;
                }
                request = queue_.front();
                queue_.pop_front();
            }
            if (!loaded) {
                loaded = true;
                canberra = Canberra::Load();
                if (canberra && canberra->ContextCreate(&context) != CA_SUCCESS)
                    context = nullptr;
            }
            const bool played = context != nullptr && Serve(*canberra, context, request);
            if (!played)
                Drop(request);
        }
        if (context != nullptr)
            canberra->ContextDestroy(context);
        const std::lock_guard lock(mutex_);
        running_ = false;
        stopped_.notify_all();
    }

    static void Drop(const Request& request)
    {
        if (request.file >= 0)
            close(request.file);
        if (request.completion != nullptr)
            request.completion->Finish(false);
    }

    // Starts or stops; answers whether the request reached the library, which then finishes its
    // completion itself.
    static bool Serve(const Canberra& canberra, ca_context* context, const Request& request)
    {
        if (request.file < 0) {
            request.completion->Finish(canberra.ContextCancel(context, SoundId) == CA_SUCCESS);
            return true;
        }
        ca_proplist* properties = nullptr;
        if (canberra.ProplistCreate(&properties) != CA_SUCCESS)
            return false;
        // The library opens the file by name; this name is the file the caller checked, whatever
        // the folder holds by now.
        const std::string name = "/proc/self/fd/" + std::to_string(request.file);
        canberra.ProplistSets(properties, CA_PROP_MEDIA_FILENAME, name.c_str());
        auto playing = std::make_unique<Playing>(Playing{request.file, request.completion});
        const int result = canberra.ContextPlayFull(context, SoundId, properties, SoundFinished, playing.get());
        canberra.ProplistDestroy(properties);
        if (result != CA_SUCCESS)
            return false;
        // The library ends it through SoundFinished.
        playing.release();
        return true;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    bool stopping_ = false;
    bool running_ = false;
    std::condition_variable stopped_;
    std::thread thread_;
};

} // namespace

bool sndPlaySound(const char* soundName, std::uint16_t flags)
{
    if (soundName == nullptr) {
        Completion completion;
        Player::Instance().Submit(Request{-1, &completion});
        return completion.Wait();
    }

    // Only a regular file is played: a FIFO or a device of that name could block the library's read
    // for ever. Opening without blocking and checking what was opened leaves no gap in between.
    const int file = open(soundName, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat status { };
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(file);
        return false;
    }

    if (flags & SND_ASYNC) {
        Player::Instance().Submit(Request{file, nullptr});
        return true;
    }
    Completion completion;
    Player::Instance().Submit(Request{file, &completion});
    return completion.Wait();
}
