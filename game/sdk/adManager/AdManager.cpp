/*
 * Chooses between AdMob and Baidu for each banner and each preloaded interstitial, and passes the
 * request to that network. init sets up the network that suits the platform and requests the mix;
 * onMix stores the two records and sets _errorCode to 0, which is what hasMix tests. From then on
 * pickNetwork draws by the records' shares, where before the platform and language alone decided.
 * cacheInterstitial must come before showInterstitial, because the show goes to the network
 * remembered at caching time.
 */
#include "sdk/adManager/AdManager.h"

#include <algorithm>
#include <cctype>

#include "runtime/core/Log.h"
#include "runtime/device/Device.h"
#include "runtime/device/Json.h"
#include "runtime/device/WebLoader.h"
#include "runtime/device/services/AdMobAds.h"
#include "runtime/device/services/BaiduAds.h"
#include "sdk/GlobalConfig.h"
#include "sdk/SdkRequest.h"
#include "sdk/SystemManager.h"

namespace {
// The one holder that instance fills and resetForTests empties; as a function static it is built
// on first use.
std::shared_ptr<AdManager>& slot() {
    static std::shared_ptr<AdManager> one;
    return one;
}

// The parameter is unsigned char because toupper is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// A missing field becomes an empty text or 0. A missing share therefore counts as 0, and
// pickNetwork then gives the other network without a draw, unless both are 0.
AdManager::NetworkRecord recordOf(const rt::Json& j) {
    AdManager::NetworkRecord r;
    r.adtype = rt::jsonText(j, "adtype").value_or("");
    r.bannerKey = rt::jsonText(j, "bannerKey").value_or("");
    r.interstitialKey = rt::jsonText(j, "interstitialKey").value_or("");
    r.bannerPercent = rt::jsonNumber(j, "bannerPercent").value_or(0);
    r.interstitialPercent = rt::jsonNumber(j, "interstitialPercent").value_or(0);
    return r;
}
}  // namespace

// The reference is to the holder itself, so after resetForTests the next call fills it with a new
// manager in the starting state.
const std::shared_ptr<AdManager>& AdManager::instance() {
    if (!slot()) slot() = std::make_shared<AdManager>();
    return slot();
}

// Works out platform and language from the capabilities itself, so it does not depend on
// SystemManager::init having run.
AdManager::AdManager() {
    const rt::Capabilities& c = rt::Device::capabilities();
    _platform = SystemManager::osOf(c.osName);
    _chinese = SystemManager::languageOf(c.language) == SystemManager::CN;
}

void AdManager::init(int32_t appId, const std::string& baiduIosId, const std::string& baiduAndroidId,
                     const std::string& admobIosBannerId, const std::string& admobIosInterstitialId,
                     const std::string& admobAndroidBannerId, const std::string& admobAndroidInterstitialId) {
    _appId = appId;
    _baiduIosId = baiduIosId, _baiduAndroidId = baiduAndroidId;
    _admobIosBannerId = admobIosBannerId, _admobIosInterstitialId = admobIosInterstitialId;
    _admobAndroidBannerId = admobAndroidBannerId, _admobAndroidInterstitialId = admobAndroidInterstitialId;
    rt::traceAll("AdManager: init", _platform, _chinese ? "cn" : "en");

    // iOS and non-Chinese Android start with AdMob, Chinese Android with Baidu. Windows matches no
    // branch, so there no network is prepared until a mix arrives.
    rt::AdMobAds& admob = rt::AdMobAds::instance();
    if (_platform == SystemManager::IPAD || _platform == SystemManager::IPHONE) {
        if (admob.isSupported()) admob.init(_admobIosBannerId), listenAdMob();
    } else if (_platform == SystemManager::ANDROID && !_chinese) {
        if (admob.isSupported()) admob.init(_admobAndroidBannerId), listenAdMob();
    } else if (_platform == SystemManager::ANDROID) {
        rt::BaiduAds::instance().setKeys(_baiduAndroidId, _baiduAndroidId);
        listenBaidu();
    }

    auto loader = std::make_shared<rt::WebLoader>();
    _loader = loader;
    // The listener holds a plain pointer: a shared_ptr kept inside the loader's own listener would
    // be a cycle and the loader would never be freed. _loader keeps it alive meanwhile.
    rt::WebLoader* l = loader.get();
    loader->addEventListener(rt::Event::COMPLETE, this, this, [this, l](rt::Event&) { onMix(l->data()); });
    loader->addEventListener(rt::WebEvent::IO_ERROR, this, this,
                             [this](rt::Event& e) { onMixFailed(static_cast<rt::WebEvent&>(e).text); });
    const rt::Capabilities& c = rt::Device::capabilities();
    // Started last, once both listeners are in place, so neither outcome can be missed.
    loader->load(sdk::SdkRequest::get(GlobalConfig::GET_AD_DATA_PHP_URL(),
                                      {{"i", std::to_string(appId)}, {"o", c.osName}, {"l", c.language}}));
}

void AdManager::listenAdMob() {
    rt::AdMobAds& admob = rt::AdMobAds::instance();
    admob.addEventListener(rt::AdMobAds::FAILED_TO_RECEIVE_AD, this, this, [this](rt::Event& e) {
        rt::traceOutside("获得google广告失败：", static_cast<rt::ServiceEvent&>(e).text);
        dispatchEvent(GET_AD_FAIL);
    });
    admob.addEventListener(rt::AdMobAds::DISMISS_SCREEN, this, this, [this](rt::Event&) { onInterstitialDismissed(); });
    // The lambda copies the pointer, not the loop variable's address; it points to a class
    // constant, so it is still valid when the event comes.
    for (const std::string* type : {&rt::AdMobAds::RECEIVED_AD, &rt::AdMobAds::PRESENT_SCREEN, &rt::AdMobAds::LEAVE_APPLICATION})
        admob.addEventListener(*type, this, this, [type](rt::Event&) { rt::trace(*type); });
}

void AdManager::listenBaidu() {
    rt::BaiduAds& baidu = rt::BaiduAds::instance();
    baidu.addEventListener(rt::BaiduAds::BANNER_FAILED, this, this, [this](rt::Event& e) {
        rt::traceOutside("获得baidu banner广告失败：", static_cast<rt::ServiceEvent&>(e).text);
        dispatchEvent(GET_AD_FAIL);
    });
    baidu.addEventListener(rt::BaiduAds::INTERSTITIAL_FAILED, this, this, [this](rt::Event& e) {
        rt::traceOutside("获得baidu全屏广告失败：", static_cast<rt::ServiceEvent&>(e).text);
        dispatchEvent(GET_AD_FAIL);
    });
    baidu.addEventListener(rt::BaiduAds::INTERSTITIAL_DISMISSED, this, this, [this](rt::Event&) { onInterstitialDismissed(); });
    for (const std::string* type : {&rt::BaiduAds::BANNER_LEAVE_APPLICATION, &rt::BaiduAds::INTERSTITIAL_RECEIVED})
        baidu.addEventListener(*type, this, this, [type](rt::Event&) { rt::trace(*type); });
}

// Closes the loop for interstitials: a dismissed one leads to a fresh network pick and preload, so
// the next may come from the other network.
void AdManager::onInterstitialDismissed() {
    rt::trace("onInterstitialDismissEvent");
    if (autoCache) cacheInterstitial();
}

void AdManager::onMix(const std::string& text) {
    rt::JsonResult r = rt::parseJson(text);
    // Text that does not parse and a reply without a numeric errorCode are handled alike: no code,
    // so the state stays as it was.
    auto code = r.ok() ? rt::jsonInt(r.value, "errorCode") : std::nullopt;
    if (!code) return rt::traceOutside("AdManager: unreadable advert mix: ", text);
    if (*code != 0) {
        // A nonzero code makes hasMix false, even after an earlier good mix, and the platform's
        // rule applies again.
        _errorCode = int(*code);
        dispatchEvent(GET_DATA_FAIL);
        return;
    }
    const rt::Json* result = rt::jsonMember(r.value, "result");
    // Both records are checked before anything is stored, so a malformed reply cannot leave one
    // new record beside an old one.
    if (!result || !result->is_array() || result->size() < 2 || !(*result)[0].is_object() || !(*result)[1].is_object())
        return rt::traceOutside("AdManager: an advert mix without two records: ", text);
    // The records may come in either order, and letter case does not matter: "admob" in the first
    // puts index 0 in _admob and index 1 in _baidu. With any other first adtype, the second record
    // is taken as AdMob's.
    bool firstIsAdMob = upper(rt::jsonText((*result)[0], "adtype").value_or("")) == "ADMOB";
    _admob = recordOf((*result)[firstIsAdMob ? 0 : 1]);
    _baidu = recordOf((*result)[firstIsAdMob ? 1 : 0]);
    _errorCode = 0;
    rt::AdMobAds& admob = rt::AdMobAds::instance();
    // These are the platforms where init did not start AdMob, so it starts here with the mix's
    // key. Elsewhere only the banner unit is replaced.
    if ((_platform == SystemManager::ANDROID && _chinese) || _platform == SystemManager::WINDOWS) {
        if (admob.isSupported()) admob.init(_admob.bannerKey);
    } else {
        admob.setBannerUnitId(_admob.bannerKey);
    }
    rt::BaiduAds::instance().setKeys(_baidu.bannerKey, _baidu.interstitialKey);
    listenBaidu();
    dispatchEvent(GET_DATA_SUCCESS);
}

// Leaves _errorCode alone, so without an earlier mix it stays -1 and the platform's rule holds.
void AdManager::onMixFailed(const std::string& text) {
    rt::traceOutside("获得官网广告数据失败：", text);
    dispatchEvent(GET_DATA_FAIL);
}

bool AdManager::iPad() const { return _platform == SystemManager::IPAD; }
bool AdManager::chineseAndroid() const { return _platform == SystemManager::ANDROID && _chinese; }

// --- banners -------------------------------------------------------------------------------------------

void AdManager::showBanner(const std::string& type, const std::string& horizontal, const std::string& vertical,
                           int offsetX, int offsetY) {
    // The platform's choice is the fallback; a mix overrides it on every platform. With AdMob 70
    // and Baidu 30, a draw of 69 gives AdMob and 70 gives Baidu.
    sdk::AdNetwork network = chineseAndroid() ? sdk::AdNetwork::Baidu : sdk::AdNetwork::AdMob;
    if (hasMix()) network = sdk::pickNetwork(_admob.bannerPercent, _baidu.bannerPercent);
    if (network == sdk::AdNetwork::Baidu) {
        // Each showing draws anew, so the previous banner may belong to the other network and has
        // to go first.
        takeDownAdMobBanner();
        showBaiduBanner(type, horizontal, vertical);
    } else {
        takeDownBaiduBanner();
        showAdMobBanner(type, horizontal, vertical, offsetX, offsetY);
    }
}

void AdManager::hideBanner() {
    takeDownBaiduBanner();
    takeDownAdMobBanner();
}

void AdManager::showAdMobBanner(std::string type, const std::string& horizontal, const std::string& vertical,
                                int offsetX, int offsetY) {
    rt::AdMobAds& admob = rt::AdMobAds::instance();
    if (!admob.isSupported()) return;
    // Only an iPad has room for the wide banners.
    if (!iPad() && (type == IAB_LEADERBOARD || type == IAB_BANNER)) type = BANNER;
    admob.showBanner(type, horizontal, vertical, offsetX, offsetY);
}

void AdManager::showBaiduBanner(std::string type, const std::string& horizontal, const std::string& vertical) {
    rt::BaiduAds& baidu = rt::BaiduAds::instance();
    if (!baidu.supportDevice()) return;
    // Stricter than for AdMob: off the iPad every type becomes BANNER, IAB_MRECT included.
    if (!iPad()) type = BANNER;
    // Baidu takes the position as one word, row first: CENTER and LEFT become "MIDDLE_LEFT". An
    // unknown vertical value gives no row, and nothing is shown.
    const char* row = vertical == TOP ? "TOP_" : vertical == CENTER ? "MIDDLE_" : vertical == BOTTOM ? "BOTTOM_" : nullptr;
    if (!row) return;
    baidu.showBanner(type, row + horizontal);
}

void AdManager::takeDownAdMobBanner() {
    if (rt::AdMobAds::instance().isSupported()) rt::AdMobAds::instance().destroyBanner();
}

void AdManager::takeDownBaiduBanner() {
    if (rt::BaiduAds::instance().supportDevice()) rt::BaiduAds::instance().hideBanner();
}

// --- interstitials -------------------------------------------------------------------------------------

void AdManager::cacheInterstitial() {
    sdk::AdNetwork network = chineseAndroid() ? sdk::AdNetwork::Baidu : sdk::AdNetwork::AdMob;
    if (hasMix()) network = sdk::pickNetwork(_admob.interstitialPercent, _baidu.interstitialPercent);
    // The pick is kept because showInterstitial must not draw again: a second draw could name the
    // network where nothing was preloaded.
    _admobIsCache = network == sdk::AdNetwork::AdMob;
    _baiduIsCache = !_admobIsCache;
    if (_baiduIsCache) {
        if (rt::BaiduAds::instance().supportDevice()) rt::BaiduAds::instance().cacheInterstitial();
        return;
    }
    rt::AdMobAds& admob = rt::AdMobAds::instance();
    if (!admob.isSupported()) return;
    // The mix's key comes first; without a mix the unit given to init for the platform is used.
    std::string unit = hasMix()                                ? _admob.interstitialKey
                       : _platform == SystemManager::ANDROID ? _admobAndroidInterstitialId
                                                               : _admobIosInterstitialId;
    admob.loadInterstitial(unit, true);
}

void AdManager::showInterstitial() {
    if (_platform == SystemManager::WINDOWS) return;
    // Before the first cacheInterstitial the flag is true, so AdMob is asked; if it has nothing
    // ready, the call does nothing.
    if (_admobIsCache) {
        rt::AdMobAds& admob = rt::AdMobAds::instance();
        if (admob.isInterstitialReady()) admob.showInterstitial();
    } else if (rt::BaiduAds::instance().supportDevice()) {
        rt::BaiduAds::instance().showInterstitial();
    }
}

// Drops only the holder's share; a manager still held elsewhere lives on, apart from the one
// instance makes next.
void AdManager::resetForTests() {
    slot().reset();
    autoCache = true;
}
