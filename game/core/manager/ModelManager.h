#pragma once
// Where components find the data singletons. Each is made the first time it is asked for and never
// replaced. The accessors are templates so that this registry needs only the proxies' names; a caller
// that uses a proxy includes its header anyway.
#include <memory>

class ConfigProxy;
class DataCenterProxy;

class ModelManager {
public:
    // The configuration tables and the record builders.
    template <typename P = ConfigProxy>
    static const std::shared_ptr<P>& configProxy() {
        static const std::shared_ptr<P> proxy = std::make_shared<P>();
        return proxy;
    }
    // The player database and the player record.
    template <typename P = DataCenterProxy>
    static const std::shared_ptr<P>& dataCenterProxy() {
        static const std::shared_ptr<P> proxy = std::make_shared<P>();
        return proxy;
    }
};
