#include "services/push_messaging.h"

#include <cstdio>

#include "engine/preference_store.h"
#include "engine/random.h"

namespace korvane {
namespace {

std::string NewToken() {
    // Its own source: drawing from the shared one would change a seeded run's battles.
    Random random(Random::EntropySeed());
    std::string token;
    for (int part = 0; part < 2; ++part) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(random.NextU64()));
        token += hex;
    }
    return token;
}

}  // namespace

void PushMessaging::Start() { onTokenReceived.Raise(Token()); }

std::string PushMessaging::Token() {
    if (store_ && store_->HasKey(kTokenKey)) return store_->GetString(kTokenKey);
    std::string token = NewToken();
    if (store_) store_->SetString(kTokenKey, token);
    return token;
}

}  // namespace korvane
