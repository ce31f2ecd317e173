#include "platform/core/AssetPrefetch.h"

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Files.h"

namespace gn::AssetPrefetch {

namespace {

using nlohmann::json;

enum class EntryState { Queued, Parsing, Done };

struct Entry {
    EntryState state = EntryState::Queued;
    std::optional<json> doc;  // empty when the file could not be read or parsed
};

struct Prefetcher {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> queue;
    std::unordered_map<std::string, Entry> entries;
    std::unordered_set<std::string> seen;  // asked for in this prefetch, taken or not
    std::vector<std::thread> workers;
    bool trim = false;        // a worker hands the memory the load freed back to the system
    uint64_t generation = 0;  // one per prefetch: a worker's late result for an old one is dropped
    std::string assetsRoot;   // taken when a prefetch starts: tests switch folders between loads
    bool stopping = false;

    ~Prefetcher() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            queue.clear();
        }
        changed.notify_all();
        for (std::thread& t : workers) t.join();
    }

    // The workers stay, idle, for the next load; a file one of them is parsing is dropped
    // when it is done.
    void Drop() {
        {
            std::lock_guard lock(mutex);
            ++generation;
            queue.clear();
            entries.clear();
            seen.clear();
            trim = !workers.empty();
        }
        changed.notify_all();  // a Take waiting on a dropped file gives up
    }

    // Under the lock: queues a file once per prefetch.
    void Enqueue(const std::string& path) {
        if (!seen.insert(path).second) return;
        entries[path];
        queue.push_back(path);
    }

    void Work() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stopping || trim || !queue.empty(); });
            if (stopping) return;
            if (trim) {
                // The documents parsed here were freed on the main thread into this
                // thread's heap, which keeps them; after a load that is tens of megabytes
                // nobody will use. Off the main thread: the next frames go on meanwhile.
                trim = false;
                lock.unlock();
                malloc_trim(0);
                lock.lock();
                continue;
            }
            std::string path = std::move(queue.front());
            queue.pop_front();
            auto it = entries.find(path);
            if (it == entries.end()) continue;
            it->second.state = EntryState::Parsing;
            const uint64_t mine = generation;
            const std::string root = assetsRoot;
            lock.unlock();
            std::vector<std::string> named;
            std::optional<json> doc = Process(path, root, named);
            lock.lock();
            if (generation != mine) continue;
            if (auto e = entries.find(path); e != entries.end()) {
                e->second.doc = std::move(doc);
                e->second.state = EntryState::Done;
            }
            if (!stopping)
                for (const std::string& n : named) Enqueue(n);
            changed.notify_all();
        }
    }

    // Reads and parses one file and finds the files it names; no document when it cannot
    // be read or parsed (the loader reads it again and says what is wrong).
    static std::optional<json> Process(const std::string& path, const std::string& root,
                                       std::vector<std::string>& named) {
        auto text = Files::ReadUserText(path, Files::MaxSceneFileBytes, nullptr);
        if (!text) return std::nullopt;
        named = NamedFiles(*text, root);
        try {
            return json::parse(*text);
        } catch (...) {
            return std::nullopt;
        }
    }

    // The files a document names, found in its text: "part", "prefab" and "model" keys
    // with a name, "prefab:" references and names with a folder. A name that is not a
    // plain asset name, or a file that is not there (a prefab that is a data record), is
    // not asked for.
    static std::vector<std::string> NamedFiles(const std::string& text, const std::string& root) {
        struct Kind {
            const char* key;
            const char* folder;
        };
        static const Kind kinds[] = {{"\"part\"", "scenes"}, {"\"prefab\"", "prefabs"}, {"\"model\"", "models"}};
        std::vector<std::string> out;
        auto add = [&](const char* folder, const std::string& name) {
            if (!Files::IsSafeAssetName(name)) return;
            std::string path = Files::Join(root, std::string(folder) + "/" + name + ".json");
            if (Files::FileExists(path)) out.push_back(std::move(path));
        };
        auto readString = [&](size_t at, std::string& value) {
            size_t end = text.find('"', at);
            if (end == std::string::npos) return false;
            value.assign(text, at, end - at);
            return true;
        };
        for (const Kind& kind : kinds) {
            const size_t keyLength = std::char_traits<char>::length(kind.key);
            for (size_t at = text.find(kind.key); at != std::string::npos; at = text.find(kind.key, at + keyLength)) {
                size_t p = at + keyLength;
                while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
                if (p >= text.size() || text[p] != ':') continue;
                ++p;
                while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
                if (p >= text.size() || text[p] != '"') continue;
                std::string name;
                if (readString(p + 1, name)) add(kind.folder, name);
            }
        }
        for (size_t at = text.find("\"prefab:"); at != std::string::npos; at = text.find("\"prefab:", at + 8)) {
            std::string name;
            if (readString(at + 8, name)) add("prefabs", name);
        }
        // Names with a folder ("guns/Minigun", "sounds/shot_minigun", "anims/Zombie") are
        // data records or files named from the assets folder itself.
        for (size_t at = text.find('"'); at != std::string::npos;) {
            size_t end = text.find('"', at + 1);
            if (end == std::string::npos) break;
            if (end - at > 3 && end - at < 200) {
                std::string name(text, at + 1, end - at - 1);
                if (name.find('/') != std::string::npos && name.find(':') == std::string::npos) {
                    add("data", name);
                    if (Files::IsSafeAssetName(name)) {
                        std::string path = Files::Join(root, name + ".json");
                        if (Files::FileExists(path)) out.push_back(std::move(path));
                    }
                }
            }
            at = text.find('"', end + 1);
        }
        return out;
    }
};

Prefetcher& ThePrefetcher() {
    static Prefetcher prefetcher;
    return prefetcher;
}

}  // namespace

void Start(const std::string& path) {
    Prefetcher& p = ThePrefetcher();
    {
        std::lock_guard lock(p.mutex);
        if (p.seen.empty()) p.assetsRoot = Files::AssetsPath();
        p.Enqueue(path);
        if (p.workers.empty()) {
            // A few workers: the main thread is busy building what they have parsed.
            unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1;
            for (unsigned i = 0; i < n; ++i) p.workers.emplace_back([&p] { p.Work(); });
        }
    }
    p.changed.notify_all();
}

std::optional<nlohmann::json> Take(const std::string& path) {
    Prefetcher& p = ThePrefetcher();
    std::unique_lock lock(p.mutex);
    auto it = p.entries.find(path);
    if (it == p.entries.end()) return std::nullopt;
    if (it->second.state == EntryState::Queued) {
        // Not begun yet: parsed here rather than behind the queue, and what it names is
        // handed to the workers all the same.
        p.queue.erase(std::remove(p.queue.begin(), p.queue.end(), path), p.queue.end());
        p.entries.erase(it);
        const uint64_t mine = p.generation;
        const std::string root = p.assetsRoot;
        lock.unlock();
        std::vector<std::string> named;
        std::optional<json> doc = Prefetcher::Process(path, root, named);
        lock.lock();
        if (!p.stopping && p.generation == mine)
            for (const std::string& n : named) p.Enqueue(n);
        lock.unlock();
        p.changed.notify_all();
        return doc;
    }
    p.changed.wait(lock, [&] {
        auto e = p.entries.find(path);
        return e == p.entries.end() || e->second.state == EntryState::Done;
    });
    it = p.entries.find(path);
    if (it == p.entries.end()) return std::nullopt;
    std::optional<json> doc = std::move(it->second.doc);
    p.entries.erase(it);
    return doc;
}

void Stop() { ThePrefetcher().Drop(); }

}  // namespace gn::AssetPrefetch
