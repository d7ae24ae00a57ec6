#pragma once
// The mix's rule for one advert: which network shows it, by the two networks' shares (0 to 100).
// A share of 0 gives the other network without a draw; otherwise one draw r in [0, 100) decides by
// the larger share alone (a tie counts as AdMob's): r below it gives that network. So AdMob 30 and
// Baidu 50 give each network half.
namespace sdk {

enum class AdNetwork { AdMob, Baidu };

AdNetwork pickNetwork(double admobShare, double baiduShare);

}  // namespace sdk
