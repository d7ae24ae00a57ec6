/*
 * Draws the network for one advert. The zero tests run in order, so when both shares are 0 the
 * answer is Baidu.
 */
#include "sdk/adManager/AdMix.h"

#include "runtime/core/Random.h"

namespace sdk {

AdNetwork pickNetwork(double admobShare, double baiduShare) {
    if (admobShare == 0) return AdNetwork::Baidu;
    if (baiduShare == 0) return AdNetwork::AdMob;
    double r = rt::random() * 100;
    if (admobShare >= baiduShare) return r < admobShare ? AdNetwork::AdMob : AdNetwork::Baidu;
    return r < baiduShare ? AdNetwork::Baidu : AdNetwork::AdMob;
}

}  // namespace sdk
