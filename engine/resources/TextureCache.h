#pragma once
// Texture pages by asset name, loaded once. Asynchronous loads decode on a
// pool of worker threads (one a core, at most kMaxDecoders), several files at
// once; the page is made and the call-back runs on the main thread, in
// request order, when the frame loop calls processAsyncCompletions() (the
// program installs that as a per-frame hook). A missing or undecodable file
// is logged once and its call-back receives nullptr, so a loading screen
// that counts call-backs still finishes.

#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"

namespace eng {

class TextureCache {
public:
    static TextureCache& getInstance();
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The factory making pages (the renderer); nullptr selects the default
    // one that decodes with SDL_image and makes size-only pages.
    void setFactory(TextureFactory* factory);
    TextureFactory& factory();

    // Loads now (or answers the cached page); nullptr when missing.
    TexturePtr addImage(const std::string& name);
    // Loads now without caching: the page lives as long as something holds
    // it, for big pictures only one screen shows (backgrounds). A page
    // already cached under `name` is answered as it is; nullptr when missing.
    TexturePtr loadUncached(const std::string& name);

    using Callback = std::function<void(TexturePtr)>;
    // Queues a load; `callback` runs on the main thread from a later
    // processAsyncCompletions(), even when the page is already cached. A
    // page already queued is not decoded twice: the later request answers
    // with what the earlier one made.
    void addImageAsync(const std::string& name, Callback callback);
    // True when queued pages decode on worker threads, false where they
    // decode on the calling thread (no threads can be started).
    bool decodesInBackground();
    // Main thread: makes the pages decoded so far and runs their call-backs
    // (stopping at the first request still decoding, after `maxCount`, or
    // once `budgetSeconds` have gone by after the first). Answers how many ran.
    int processAsyncCompletions(int maxCount = std::numeric_limits<int>::max(),
                                double budgetSeconds = std::numeric_limits<double>::infinity());
    // Requests queued whose call-backs have not run yet.
    size_t pendingAsyncCount() const;
    // Blocks until every queued request is decoded (tests, shutdown).
    void waitForDecodes();

    TexturePtr getTextureForKey(const std::string& name) const;
    // Makes a page from pixels in memory (generated pictures, rendered
    // text) and caches it under `name`, replacing any page of that name.
    TexturePtr addImage(const std::string& name, const Image& image);
    // Same without caching (pages that change, like label text).
    TexturePtr createTexture(const std::string& name, const Image& image);
    // Puts an existing page (for example a rendered label) under a name.
    void addTexture(const std::string& name, TexturePtr texture);
    void removeTexture(const std::string& name);
    void removeAllTextures();
    // Drops the pages nothing but the cache still holds (after a scene with
    // its own pictures is gone); answers how many went. With `which`, only
    // those whose names it accepts.
    size_t removeUnusedTextures();
    size_t removeUnusedTextures(const std::function<bool(const std::string& name)>& which);
    // Drops queued requests without running their call-backs and stops the
    // workers (they restart on the next request).
    void cancelAsync();

    // Worker threads used for decoding: one a core the process may run on,
    // at least 1, at most kMaxDecoders. `setDecoderCount(0)` goes back to that.
    static constexpr unsigned kMaxDecoders = 8;
    static unsigned defaultDecoderCount();
    void setDecoderCount(unsigned count);

private:
    struct Request {
        std::string name;
        std::string path;  // "" when the file is missing
        Callback callback;
        bool decoded = false;
        std::unique_ptr<DecodedImage> image;
        std::string error;
    };

    // False when no thread can be started (a browser without threads): the
    // requests are then decoded on the calling thread, still answered in order.
    bool startWorkers();
    void stopWorkers();
    void workerLoop();
    TexturePtr makePage(Request& r);  // the page of a decoded request, not cached
    TexturePtr finish(Request& r);    // the cached page, or makePage's, now cached

    std::map<std::string, TexturePtr> textures_;
    TextureFactory* factory_ = nullptr;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable decodedSignal_;
    std::deque<std::shared_ptr<Request>> queue_;  // request order; the worker decodes front to back
    size_t nextToDecode_ = 0;                      // index in queue_ of the first request no worker took
    bool stopping_ = false;
    bool noWorker_ = false;
    unsigned decoderCount_ = 0;  // 0: defaultDecoderCount()
    std::vector<std::thread> workers_;
};

}  // namespace eng
