/*
 * Loads pictures into named texture pages, either at once or through a queue decoded by worker
 * threads. A queued request is pushed by addImageAsync, claimed by a worker through nextToDecode_,
 * marked decoded, then popped by processAsyncCompletions, which makes the page and runs the
 * call-back. The mutex guards the queue, its index and the stop flag, while textures_ is used
 * without it and so belongs to the main thread. Workers start with the first request that needs
 * them, and must be joined before the queue is dropped.
 */
#include "engine/resources/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#if defined(__linux__)
#include <sched.h>
#endif

#include "engine/core/Log.h"
#include "engine/platform/SdlTextures.h"
#include "engine/resources/FileUtils.h"

namespace eng {

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

TextureCache::TextureCache() = default;

// Destroying a std::thread that is still joinable ends the program, so the workers are joined
// first.
TextureCache::~TextureCache() { stopWorkers(); }

void TextureCache::setFactory(TextureFactory* factory) {
    // Pages belong to the factory that made them; a new renderer starts clean.
    waitForDecodes();
    // Workers call factory() without holding the lock, so the pointer may only change after the
    // wait above, when no decode is running.
    textures_.clear();
    factory_ = factory;
}

TextureFactory& TextureCache::factory() { return factory_ ? *factory_ : defaultTextureFactory(); }

TexturePtr TextureCache::makePage(Request& r) {
    if (r.path.empty()) return nullptr;
    if (!r.image) {
        logOnce("cannot load picture " + r.name + " (" + r.path + "): " + r.error);
        return nullptr;
    }
    return factory().createTexture(std::move(r.image), r.name, r.path);
}

TexturePtr TextureCache::finish(Request& r) {
    // A page requested twice is made by the first request; the second carries no path or image and
    // finds the page here. If the first one failed, makePage answers nullptr for the empty path
    // without another log line.
    if (auto it = textures_.find(r.name); it != textures_.end()) return it->second;
    TexturePtr tex = makePage(r);
    if (tex) textures_[r.name] = tex;
    return tex;
}

TexturePtr TextureCache::addImage(const std::string& name) {
    TexturePtr tex = loadUncached(name);
    if (tex) textures_[name] = tex;
    return tex;
}

TexturePtr TextureCache::loadUncached(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    Request r;
    r.name = name;
    r.path = FileUtils::getInstance().fullPathForFilename(name);
    if (r.path.empty()) {
        FileUtils::getInstance().getDataFromFile(name);  // logs the miss once, with the path looked at
        return nullptr;
    }
    r.image = factory().decode(r.path, r.error);
    return makePage(r);
}

TexturePtr TextureCache::createTexture(const std::string& name, const Image& image) {
    auto decoded = decodedFromImage(image);
    if (!decoded) {
        log("cannot make picture ", name, " (", image.width, " x ", image.height, ")");
        return nullptr;
    }
    return factory().createTexture(std::move(decoded), name, "");
}

TexturePtr TextureCache::addImage(const std::string& name, const Image& image) {
    TexturePtr tex = createTexture(name, image);
    if (tex) textures_[name] = tex;
    return tex;
}

void TextureCache::addImageAsync(const std::string& name, Callback callback) {
    auto r = std::make_shared<Request>();
    r->name = name;
    r->callback = std::move(callback);
    bool queued = false;  // only the main thread adds requests, so this holds until the push below
    {
        std::lock_guard lock(mutex_);
        queued = std::any_of(queue_.begin(), queue_.end(), [&name](const auto& q) { return q->name == name; });
    }
    if (!queued && textures_.count(name) == 0) {
        r->path = FileUtils::getInstance().fullPathForFilename(name);
        if (r->path.empty()) FileUtils::getInstance().getDataFromFile(name);
    }
    // Cached or already queued pages and missing files need no decoding, but still answer
    // through the queue so call-backs keep their order.
    if (r->path.empty()) r->decoded = true;
    {
        std::lock_guard lock(mutex_);
        // Threads start only when something needs decoding. noWorker_ stays set after a failed
        // start, so later requests go straight to decoding here.
        if (!r->decoded && !noWorker_ && workers_.empty()) noWorker_ = !startWorkers();
        if (!r->decoded && noWorker_) {
            r->image = factory().decode(r->path, r->error);
            r->decoded = true;
        }
        queue_.push_back(std::move(r));
    }
    wake_.notify_one();
}

bool TextureCache::decodesInBackground() {
    std::lock_guard lock(mutex_);
    if (!noWorker_ && workers_.empty()) noWorker_ = !startWorkers();
    return !noWorker_;
}

unsigned TextureCache::defaultDecoderCount() {
    unsigned cores = std::thread::hardware_concurrency();
#if defined(__linux__)
    // A process pinned to a few cores (taskset, a container) gets no more
    // threads than it can run at once.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) cores = static_cast<unsigned>(CPU_COUNT(&set));
#endif
    // hardware_concurrency() may answer 0 when the count is unknown, which becomes 1; 16 cores
    // become 8.
    return std::clamp(cores, 1u, kMaxDecoders);
}

void TextureCache::setDecoderCount(unsigned count) {
    waitForDecodes();
    // Running threads can't be resized, so they are joined here and the next request that needs
    // decoding starts the new number.
    stopWorkers();
    decoderCount_ = std::min(count, kMaxDecoders);
}

// Callers hold mutex_, so new threads wait at the top of workerLoop until the caller lets go of
// it.
bool TextureCache::startWorkers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;  // the browser build has no threads: decoding on the main thread is its normal way
#endif
    stopping_ = false;
    const unsigned count = decoderCount_ ? decoderCount_ : defaultDecoderCount();
    try {
        for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { workerLoop(); });
    } catch (const std::system_error& e) {
        if (!workers_.empty()) return true;  // fewer threads still decode
        log("no picture loading thread (", e.what(), "); pictures load on the main thread");
        return false;
    }
    return true;
}

void TextureCache::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || nextToDecode_ < queue_.size(); });
        // Stopping comes before waiting work: requests not yet taken stay in the queue undecoded.
        if (stopping_) {
            releaseDecoderThreadState();
            return;
        }
        // Each worker takes the oldest request nobody took; call-backs still
        // run in request order, as processAsyncCompletions stops at the
        // first one not decoded.
        std::shared_ptr<Request> r = queue_[nextToDecode_];
        // Moving the index under the lock claims the request, so no two workers decode the same
        // one.
        ++nextToDecode_;
        if (!r->decoded) {
            std::string path = r->path;
            // Decoding runs unlocked so that other workers and the main thread can go on; the
            // results are stored only after locking again.
            lock.unlock();
            std::string error;
            auto image = factory().decode(path, error);
            lock.lock();
            r->image = std::move(image);
            r->error = std::move(error);
            r->decoded = true;
        }
        decodedSignal_.notify_all();
    }
}

int TextureCache::processAsyncCompletions(int maxCount, double budgetSeconds) {
    const auto start = std::chrono::steady_clock::now();
    int ran = 0;
    while (ran < maxCount) {
        // The budget is checked only after one call-back has run, so even a budget of 0 lets a
        // ready request through on each call and the queue keeps moving.
        if (ran > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= budgetSeconds)
            break;
        std::shared_ptr<Request> r;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty() || !queue_.front()->decoded) break;
            // The worker may still be between taking this request and
            // marking it; `decoded` is only set once it is done with it.
            r = queue_.front();
            queue_.pop_front();
            // Removing the front shifts every index down by one: if request 3 was next, it is now
            // at 2. The index is already 0 when the front was decoded on queueing and no worker
            // has passed it.
            if (nextToDecode_ > 0) --nextToDecode_;
        }
        // The lock is released by now, so a call-back may itself call addImageAsync, which locks
        // the same non-recursive mutex.
        TexturePtr tex = finish(*r);
        ++ran;
        if (r->callback) r->callback(tex);
    }
    return ran;
}

size_t TextureCache::pendingAsyncCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void TextureCache::waitForDecodes() {
    std::unique_lock lock(mutex_);
    decodedSignal_.wait(lock, [this] {
        for (const auto& r : queue_)
            if (!r->decoded) return false;
        return true;
    });
}

TexturePtr TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& name, TexturePtr texture) { textures_[name] = std::move(texture); }

void TextureCache::removeTexture(const std::string& name) { textures_.erase(name); }

void TextureCache::removeAllTextures() { textures_.clear(); }

size_t TextureCache::removeUnusedTextures() {
    return removeUnusedTextures([](const std::string&) { return true; });
}

size_t TextureCache::removeUnusedTextures(const std::function<bool(const std::string& name)>& which) {
    // A use count of 1 means the map entry is the sole owner. Pages held by frames in
    // SpriteFrameCache count higher and stay, so remove the frames first to free them.
    return std::erase_if(textures_,
                         [&which](const auto& entry) { return entry.second.use_count() == 1 && which(entry.first); });
}

void TextureCache::stopWorkers() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that a worker about to sleep can't miss it.
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined without the lock, as each worker needs it to wake up and leave. The flag is cleared
    // afterwards so that threads started later don't quit at once.
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    std::lock_guard lock(mutex_);
    stopping_ = false;
}

void TextureCache::cancelAsync() {
    // Workers must be gone before the queue is emptied, since they index into it; a decode already
    // running is finished first.
    stopWorkers();
    std::lock_guard lock(mutex_);
    queue_.clear();
    nextToDecode_ = 0;
}

}  // namespace eng
