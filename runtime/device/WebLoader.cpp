/*
 * Runs HTTP requests on libcurl's multi interface and turns their progress and results into loader
 * events. load() builds a Transfer and puts it in the one shared Engine, which is created on the
 * first request and hooks Web::poll() into the Network phase. poll() lets libcurl work, which
 * fills the Transfer through onBody and onProgress, then collects outcomes and delivers them
 * through progress(), finish() and fail(). Loader and transfer are matched by id, so results for a
 * closed or restarted loader are skipped. Web::shutdown() frees the engine; a later load() builds
 * a new one.
 */
#include "runtime/device/WebLoader.h"

#include <curl/curl.h>

#include <cctype>
#include <map>
#include <vector>

#include "runtime/core/FrameHooks.h"
#include "runtime/core/Log.h"

namespace rt {
namespace {

// State of one request. libcurl holds raw pointers to this object and to its error and postFields
// buffers, so it sits behind a unique_ptr and must stay in place until the easy handle is cleaned
// up.
struct Transfer {
    uint64_t id = 0;
    std::shared_ptr<WebLoader> loader;  // kept alive while the transfer runs
    CURL* easy = nullptr;
    std::string url;
    std::string body;
    std::string postFields;
    curl_off_t now = 0, total = 0;
    // Starting at -1 differs from the initial 0 above, so the first poll of a sent request reports
    // even 0 of 0 bytes.
    curl_off_t sentNow = -1, sentTotal = -1;  // what the last progress event said
    size_t maxBytes = 0;                       // 0: no cap
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
    // Refused before any request was made: delivered at the next poll.
    bool refused = false;
    std::string refusal;
};

struct Engine {
    CURLM* multi = nullptr;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers;
    // Starts at 1 because a loader's transfer_ of 0 means that it has no transfer.
    uint64_t nextId = 1;
    FrameHooks::Id hook = 0;
};

Engine*& enginePtr() {
    static Engine* e = nullptr;
    return e;
}

// Creates the engine on first use. Only load() comes here; close(), poll() and active() use
// enginePtr(), so they never start libcurl just to find nothing.
Engine& engine() {
    Engine*& e = enginePtr();
    if (!e) {
        // A function static, so global setup runs once even if shutdown() frees this engine and
        // another is built.
        static const bool globalInit = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        (void)globalInit;
        e = new Engine();
        e->multi = curl_multi_init();
        e->hook = FrameHooks::add(FramePhase::Network, [] { Web::poll(0); });
    }
    return *e;
}

// A reply past its cap is dropped at once: what came is freed and the transfer is cut short, so a
// server cannot make the game hold more than the caller asked for.
void dropAsTooLarge(Transfer& t) {
    t.tooLarge = true;
    // clear() may keep the capacity; swapping with an empty string releases the memory.
    std::string().swap(t.body);
}

size_t onBody(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    // The cap itself is allowed: with maxBytes 1000 and 900 bytes held, a chunk of 100 is kept and
    // one of 101 ends the transfer.
    if (t->maxBytes && t->body.size() + size * n > t->maxBytes) {
        dropAsTooLarge(*t);
        return 0;  // libcurl ends the transfer with a write error
    }
    t->body.append(data, size * n);
    return size * n;
}

int onProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A declared length past the cap ends the transfer before its body comes.
    if (t->tooLarge) return 1;
    // dlTotal is 0 while the length is unknown, so the larger value is tested: with a cap of 1000,
    // a declared 5000 aborts while dlNow is still 0.
    if (t->maxBytes && (uint64_t(std::max<curl_off_t>(dlTotal, dlNow)) > t->maxBytes)) {
        dropAsTooLarge(*t);
        return 1;
    }
    t->now = dlNow;
    t->total = dlTotal;
    return 0;
}

}  // namespace

bool isWebAddress(std::string_view url) {
    // Only the url side is lowercased, so p must be given in lowercase.
    auto starts = [&](std::string_view p) {
        if (url.size() < p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // no blanks or control characters inside an address
    return true;
}

namespace {

// An unknown id is ignored. The easy handle leaves the multi handle before its cleanup, and the
// Transfer goes last because the handle points into it.
void removeTransfer(Engine& e, uint64_t id) {
    auto it = e.transfers.find(id);
    if (it == e.transfers.end()) return;
    if (it->second->easy) {
        curl_multi_remove_handle(e.multi, it->second->easy);
        curl_easy_cleanup(it->second->easy);
    }
    e.transfers.erase(it);
}

}  // namespace

std::string percentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep both hex indexes within 0 to 15: a space (0x20) gives %20, and the UTF-8
    // pair C3 A9 gives %C3%A9.
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string encodeFields(const WebRequest::Fields& fields) {
    std::string out;
    for (auto& [k, v] : fields) {
        if (!out.empty()) out += '&';
        out += percentEncode(k) + '=' + percentEncode(v);
    }
    return out;
}

WebLoader::~WebLoader() = default;

void WebLoader::load(const WebRequest& request) {
    close();
    Engine& e = engine();
    // The transfer needs a shared reference to this loader. Without a shared owner the lock gives
    // null, and the request ends here with no event and busy_ false.
    auto self = std::static_pointer_cast<WebLoader>(weak_from_this().lock());
    if (!self) {
        trace("web: a loader must be shared-owned; request dropped");
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->id = e.nextId++;
    t->loader = self;
    data_.clear();
    status_ = 0;
    loaded_ = total_ = 0;
    busy_ = true;
    transfer_ = t->id;

    t->url = request.url;
    t->maxBytes = request.maxBytes;
    if (!request.query.empty() && !t->url.empty()) {
        // /a becomes /a?k=v, while /a?x=1 becomes /a?x=1&k=v.
        t->url += t->url.find('?') == std::string::npos ? '?' : '&';
        t->url += encodeFields(request.query);
    }
    // A refused transfer gets no easy handle but still enters the map, so its error comes from
    // poll() like any other.
    if (request.url.empty()) {
        t->refused = true;
        t->refusal = "no address set";
    } else if (!isWebAddress(request.url)) {
        t->refused = true;
        t->refusal = "not an http or https address: " + request.url;
    }
    if (!t->refused) {
        CURL* c = t->easy = curl_easy_init();
        curl_easy_setopt(c, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
        // Limits the whole transfer, redirects included; zero or a negative value falls back to 30
        // seconds.
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(request.timeoutMs > 0 ? request.timeoutMs : 30000));
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, t.get());
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(c, CURLOPT_PRIVATE, t.get());
        if (request.method == WebRequest::Method::Post) {
            t->postFields = encodeFields(request.form);
            // libcurl does not copy POSTFIELDS, so the encoded form has to live in the Transfer,
            // not in a local.
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(t->postFields.size()));
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, t->postFields.c_str());
        }
        curl_multi_add_handle(e.multi, c);
    }
    e.transfers[t->id] = std::move(t);
}

// Clearing transfer_ also makes poll() skip outcomes it has already collected for the old id.
void WebLoader::close() {
    if (!busy_) return;
    busy_ = false;
    uint64_t id = transfer_;
    transfer_ = 0;
    if (Engine* e = enginePtr()) removeTransfer(*e, id);
}

void WebLoader::progress(uint64_t loaded, uint64_t total) {
    loaded_ = loaded;
    total_ = total;
    WebEvent ev(WebEvent::PROGRESS, loaded, total);
    dispatchEvent(ev);
}

// State is settled before the event, so a listener can read data() or call load() again. With no
// length given, 500 bytes and a total of 0 end as 500 of 500.
void WebLoader::finish(int status, std::string data) {
    busy_ = false;
    transfer_ = 0;
    status_ = status;
    data_ = std::move(data);
    loaded_ = data_.size();
    if (total_ < loaded_) total_ = loaded_;
    dispatchEvent(Event::COMPLETE);
}

// loaded_ and total_ keep the last reported values, and data_ stays empty since load() cleared it.
void WebLoader::fail(int status, std::string text) {
    busy_ = false;
    transfer_ = 0;
    status_ = status;
    traceAll("web:", text);
    WebEvent ev(WebEvent::IO_ERROR, loaded_, total_, std::move(text), status);
    dispatchEvent(ev);
}

void Web::poll(int waitMs) {
    Engine* ep = enginePtr();
    if (!ep) return;
    Engine& e = *ep;
    if (waitMs > 0 && !e.transfers.empty()) curl_multi_poll(e.multi, nullptr, 0, waitMs, nullptr);
    int running = 0;
    // onBody and onProgress run inside this call, on this thread, so the transfers need no lock.
    curl_multi_perform(e.multi, &running);

    // Collect first, deliver after: a listener may start or cancel requests.
    struct Outcome {
        std::shared_ptr<WebLoader> loader;
        uint64_t id;
        enum { Progress, Done, Failed } kind;
        uint64_t loaded = 0, total = 0;
        int status = 0;
        std::string text;
    };
    // One transfer can add both a Progress and an ending in the same poll; if the listener closes
    // the loader on the first, the second no longer matches its id.
    std::vector<Outcome> out;
    std::vector<uint64_t> ended;
    for (auto& [id, t] : e.transfers) {
        if (t->refused) {
            out.push_back({t->loader, id, Outcome::Failed, 0, 0, 0, t->refusal});
            ended.push_back(id);
        } else if (!t->tooLarge && (t->now != t->sentNow || t->total != t->sentTotal)) {
            t->sentNow = t->now;
            t->sentTotal = t->total;
            out.push_back({t->loader, id, Outcome::Progress, uint64_t(t->now), uint64_t(std::max<curl_off_t>(t->total, 0)), 0, {}});
        }
    }
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(e.multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (!t) continue;
        long status = 0;
        curl_easy_getinfo(m->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        CURLcode rc = m->data.result;
        // Every reply ends with a progress report at its full size, so a bar reaches its end.
        if (uint64_t(t->sentNow) != t->body.size() && rc == CURLE_OK)
            out.push_back({t->loader, t->id, Outcome::Progress, t->body.size(),
                           uint64_t(std::max<curl_off_t>(t->total, curl_off_t(t->body.size()))), 0, {}});
        // Tested before rc, because cutting the transfer short also leaves a libcurl error there,
        // which would hide the real reason.
        if (t->tooLarge) {
            out.push_back({t->loader, t->id, Outcome::Failed, 0, 0, int(status),
                           t->url + ": reply too large (over " + std::to_string(t->maxBytes) + " bytes)"});
        } else if (rc != CURLE_OK) {
            std::string why = t->error[0] ? t->error : curl_easy_strerror(rc);
            if (rc == CURLE_OPERATION_TIMEDOUT) why = "timed out: " + why;
            out.push_back({t->loader, t->id, Outcome::Failed, 0, 0, int(status), t->url + ": " + why});
        } else if (status >= 400) {
            out.push_back({t->loader, t->id, Outcome::Failed, 0, 0, int(status),
                           t->url + ": HTTP " + std::to_string(status)});
        } else {
            out.push_back({t->loader, t->id, Outcome::Done, 0, 0, int(status), std::move(t->body)});
        }
        ended.push_back(t->id);
    }
    for (uint64_t id : ended) {
        auto it = e.transfers.find(id);
        if (it != e.transfers.end()) it->second->loader.reset();
    }
    for (auto& o : out) {
        // A listener may have closed the loader or started another request on it.
        if (o.loader->transfer_ != o.id) continue;
        bool last = o.kind != Outcome::Progress;
        // Removed before the event, so active() no longer counts it when the listener runs;
        // o.loader still keeps the loader alive.
        if (last) removeTransfer(e, o.id);
        if (o.kind == Outcome::Progress) o.loader->progress(o.loaded, o.total);
        else if (o.kind == Outcome::Done) o.loader->finish(o.status, std::move(o.text));
        else o.loader->fail(o.status, std::move(o.text));
    }
}

size_t Web::active() {
    Engine* e = enginePtr();
    return e ? e->transfers.size() : 0;
}

void Web::shutdown() {
    Engine*& e = enginePtr();
    if (!e) return;
    // Ids are copied first because removeTransfer() erases from the map being walked. Loaders go
    // idle without an event.
    std::vector<uint64_t> ids;
    for (auto& [id, t] : e->transfers) ids.push_back(id);
    for (uint64_t id : ids) {
        auto& t = e->transfers[id];
        if (t->loader) {
            t->loader->busy_ = false;
            t->loader->transfer_ = 0;
        }
        removeTransfer(*e, id);
    }
    curl_multi_cleanup(e->multi);
    // Left in place, the hook would be joined by a second one from the next engine, and each frame
    // would poll twice.
    FrameHooks::remove(e->hook);
    delete e;
    e = nullptr;
}

}  // namespace rt
