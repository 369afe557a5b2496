/*
 * Turns the server's asynchronous queries and commands into blocking calls. Each public function
 * makes sure of the connection, locks the loop and starts one operation. That operation's callback
 * fills a structure on the caller's stack and signals the connection, and the function returns
 * once await reports the operation done. List callbacks run with eol 0 for each item and once more
 * with a nonzero eol at the end; only that last call signals. listSources asks twice, for sources
 * and then for cards, and fills each source's missing USB ids and ALSA card from the card it
 * belongs to.
 */
#include "platform/audio/pulse/PulseQueries.h"

#include <cstdlib>
#include <map>

#include "platform/audio/pulse/PulseLibrary.h"
#include "platform/audio/pulse/UsbIds.h"

namespace audio::pulse {

namespace {

// What a list query gathers, and the connection to wake when it is complete.
template <typename Item>
struct Gathering {
    // Carried here because the callbacks get only this structure and must signal the connection
    // through it.
    PulseConnection* connection;
    std::vector<Item> items;
    bool failed = false;  // the server broke the list off

    // eol: 0 for an item, 1 at the end, negative when the list failed.
    void end(int eol) {
        failed = eol < 0;
        connection->signal();
    }
};

template <typename Item>
bool gathered(PulseConnection& connection, pa_operation* operation, const Gathering<Item>& gathering) {
    // True only when the operation completed and the list ended normally; a list broken off after
    // some items still counts as failed.
    return connection.await(operation) && !gathering.failed;
}

struct DeviceFacts {
    std::optional<std::uint16_t> vendorId;
    std::optional<std::uint16_t> productId;
    std::optional<int> alsaCard;
};

std::optional<std::uint16_t> idProperty(const pa_proplist* properties, const char* key) {
    const char* text = PA(pa_proplist_gets)(properties, key);
    // nullopt both when the key is absent and when its text is not a USB id.
    return text ? parseUsbId(text) : std::nullopt;
}

std::optional<int> alsaCardProperty(const pa_proplist* properties) {
    // The first key whose text is a whole non-negative decimal wins: "2" gives 2, while "2a" or
    // "-1" is skipped and the next key is tried.
    for (const char* key : {"alsa.card", "api.alsa.card"}) {
        if (const char* text = PA(pa_proplist_gets)(properties, key)) {
            char* end = nullptr;
            const long card = std::strtol(text, &end, 10);
            if (end != text && *end == '\0' && card >= 0) {
                return static_cast<int>(card);
            }
        }
    }
    return std::nullopt;
}

DeviceFacts factsOf(const pa_proplist* properties) {
    return {idProperty(properties, "device.vendor.id"), idProperty(properties, "device.product.id"),
            alsaCardProperty(properties)};
}

void gatherCard(pa_context*, const pa_card_info* info, int eol, void* data) {
    auto* gathering = static_cast<Gathering<std::pair<std::uint32_t, DeviceFacts>>*>(data);
    if (eol == 0 && info) {
        // Paired with the card's index so that listCards can key the facts by it.
        gathering->items.emplace_back(info->index, factsOf(info->proplist));
    }
    if (eol != 0) {
        gathering->end(eol);
    }
}

void gatherSource(pa_context*, const pa_source_info* info, int eol, void* data) {
    auto* gathering = static_cast<Gathering<std::pair<SourceRecord, std::uint32_t>>*>(data);
    if (eol == 0 && info) {
        SourceRecord record;
        record.index = info->index;
        record.name = info->name ? info->name : "";
        record.description = info->description ? info->description : "";
        const DeviceFacts facts = factsOf(info->proplist);
        record.vendorId = facts.vendorId;
        record.productId = facts.productId;
        record.alsaCard = facts.alsaCard;
        record.volume = info->volume;
        record.volumeSteps = info->n_volume_steps;
        record.mute = info->mute != 0;
        // A source that mirrors a sink names that sink here; any other source carries
        // PA_INVALID_INDEX.
        record.monitor = info->monitor_of_sink != PA_INVALID_INDEX;
        // The source's card index travels with it so that listSources can look the card up.
        gathering->items.emplace_back(std::move(record), info->card);
    }
    if (eol != 0) {
        gathering->end(eol);
    }
}

// The card's ids come first: PipeWire writes them on the card only, and a
// card knows its hardware better than a source copied from it.
void completeFromCard(SourceRecord& source, const DeviceFacts& card) {
    // Ids move only as a pair: a card with a vendor id but no product id leaves the source's own
    // ids untouched.
    if (card.vendorId && card.productId) {
        source.vendorId = card.vendorId;
        source.productId = card.productId;
    }
    // For the ALSA card the source's own value wins, and the card's value only fills a gap.
    if (!source.alsaCard) {
        source.alsaCard = card.alsaCard;
    }
}

// Runs under the lock and connection its caller already holds; it neither connects nor locks on
// its own.
std::optional<std::map<std::uint32_t, DeviceFacts>> listCards(PulseConnection& connection) {
    Gathering<std::pair<std::uint32_t, DeviceFacts>> cards{&connection, {}};
    if (!gathered(connection, PA(pa_context_get_card_info_list)(connection.context(), gatherCard, &cards),
                  cards)) {
        return std::nullopt;
    }
    // Keyed by card index; if the server repeats an index, the map keeps the first entry.
    return std::map<std::uint32_t, DeviceFacts>(cards.items.begin(), cards.items.end());
}

void noteSuccess(pa_context*, int success, void* data) {
    auto* result = static_cast<std::pair<PulseConnection*, bool>*>(data);
    result->second = success != 0;
    result->first->signal();
}

// start gets the context and the result slot and returns the operation. result.second stays false
// unless the server answers with success.
template <typename Start>
bool succeeds(PulseConnection& connection, Start&& start) {
    if (!connection.ensureConnected()) {
        return false;
    }
    PulseConnection::Lock lock(connection);
    std::pair<PulseConnection*, bool> result{&connection, false};
    return connection.await(start(connection.context(), &result)) && result.second;
}

struct ServerNames {
    PulseConnection* connection;
    std::string defaultSource;
    std::string defaultSink;
};

// Signals even without info, so the waiter wakes; the names then stay empty.
void noteServer(pa_context*, const pa_server_info* info, void* data) {
    auto* names = static_cast<ServerNames*>(data);
    if (info) {
        names->defaultSource = info->default_source_name ? info->default_source_name : "";
        names->defaultSink = info->default_sink_name ? info->default_sink_name : "";
    }
    names->connection->signal();
}

std::optional<ServerNames> serverNames(PulseConnection& connection) {
    if (!connection.ensureConnected()) {
        return std::nullopt;
    }
    PulseConnection::Lock lock(connection);
    ServerNames names{&connection, {}, {}};
    if (!connection.await(PA(pa_context_get_server_info)(connection.context(), noteServer, &names))) {
        return std::nullopt;
    }
    return names;
}

// A null name or argument becomes an empty string.
void gatherModule(pa_context*, const pa_module_info* info, int eol, void* data) {
    auto* gathering = static_cast<Gathering<ModuleRecord>*>(data);
    if (eol == 0 && info) {
        gathering->items.push_back(
            {info->index, info->name ? info->name : "", info->argument ? info->argument : ""});
    }
    if (eol != 0) {
        gathering->end(eol);
    }
}

// The server answers a load with the new module's index, or with PA_INVALID_INDEX when it refused.
void noteIndex(pa_context*, std::uint32_t index, void* data) {
    auto* result = static_cast<std::pair<PulseConnection*, std::uint32_t>*>(data);
    result->second = index;
    result->first->signal();
}

}  // namespace

std::optional<std::vector<SourceRecord>> listSources(PulseConnection& connection) {
    if (!connection.ensureConnected()) {
        return std::nullopt;
    }
    // The lock stays held across both queries, so sources and cards are read in one locked span.
    PulseConnection::Lock lock(connection);
    Gathering<std::pair<SourceRecord, std::uint32_t>> sources{&connection, {}};
    if (!gathered(connection,
                  PA(pa_context_get_source_info_list)(connection.context(), gatherSource, &sources),
                  sources)) {
        return std::nullopt;
    }
    // A failed card query fails the whole listing, even though the sources themselves arrived.
    auto cards = listCards(connection);
    if (!cards) {
        return std::nullopt;
    }
    std::vector<SourceRecord> records;
    // Sources keep the server's order. One whose card index is not among the cards keeps only its
    // own facts.
    for (auto& [source, card] : sources.items) {
        if (auto found = cards->find(card); found != cards->end()) {
            completeFromCard(source, found->second);
        }
        records.push_back(std::move(source));
    }
    return records;
}

std::optional<SourceRecord> findSource(PulseConnection& connection, const std::string& name) {
    // The full listing is fetched and searched for an exact name, and the first match is returned.
    auto sources = listSources(connection);
    if (!sources) {
        return std::nullopt;
    }
    for (SourceRecord& source : *sources) {
        if (source.name == name) {
            return std::move(source);
        }
    }
    return std::nullopt;
}

// One question for one source, without its card: what the microphone's
// gain and mute need, asked on every move of the gain slider.
std::optional<SourceRecord> querySource(PulseConnection& connection, const std::string& name) {
    if (!connection.ensureConnected()) {
        return std::nullopt;
    }
    PulseConnection::Lock lock(connection);
    Gathering<std::pair<SourceRecord, std::uint32_t>> sources{&connection, {}};
    if (!gathered(connection,
                  PA(pa_context_get_source_info_by_name)(connection.context(), name.c_str(), gatherSource,
                                                         &sources),
                  sources) ||
        sources.items.empty()) {
        // Both a broken list and one without items yield nullopt, so an unknown name never returns
        // an empty record.
        return std::nullopt;
    }
    // The card index is dropped; the ids and ALSA card come only from the source's own properties.
    return std::move(sources.items.front().first);
}

std::optional<std::string> defaultSourceName(PulseConnection& connection) {
    auto names = serverNames(connection);
    // nullopt only when the query fails; an empty string when the server names no default.
    return names ? std::optional(names->defaultSource) : std::nullopt;
}

std::optional<std::string> defaultSinkName(PulseConnection& connection) {
    auto names = serverNames(connection);
    return names ? std::optional(names->defaultSink) : std::nullopt;
}

bool setDefaultSource(PulseConnection& connection, const std::string& name) {
    // Capturing name by reference holds because succeeds waits for the answer before it returns.
    return succeeds(connection, [&](pa_context* context, void* result) {
        return PA(pa_context_set_default_source)(context, name.c_str(), noteSuccess, result);
    });
}

bool setSourceVolume(PulseConnection& connection, const std::string& name, const pa_cvolume& volume) {
    return succeeds(connection, [&](pa_context* context, void* result) {
        return PA(pa_context_set_source_volume_by_name)(context, name.c_str(), &volume, noteSuccess, result);
    });
}

bool setSourceMute(PulseConnection& connection, const std::string& name, bool mute) {
    return succeeds(connection, [&](pa_context* context, void* result) {
        return PA(pa_context_set_source_mute_by_name)(context, name.c_str(), mute ? 1 : 0, noteSuccess,
                                                      result);
    });
}

std::optional<std::vector<ModuleRecord>> listModules(PulseConnection& connection) {
    if (!connection.ensureConnected()) {
        return std::nullopt;
    }
    PulseConnection::Lock lock(connection);
    Gathering<ModuleRecord> modules{&connection, {}};
    if (!gathered(connection,
                  PA(pa_context_get_module_info_list)(connection.context(), gatherModule, &modules),
                  modules)) {
        return std::nullopt;
    }
    return std::move(modules.items);
}

std::optional<std::uint32_t> loadModule(PulseConnection& connection, const std::string& name,
                                        const std::string& argument) {
    if (!connection.ensureConnected()) {
        return std::nullopt;
    }
    PulseConnection::Lock lock(connection);
    // Starts out invalid, so an answer that never comes and a refused load both read as nullopt.
    std::pair<PulseConnection*, std::uint32_t> result{&connection, PA_INVALID_INDEX};
    const bool answered = connection.await(
        PA(pa_context_load_module)(connection.context(), name.c_str(), argument.c_str(), noteIndex, &result));
    if (!answered || result.second == PA_INVALID_INDEX) {
        return std::nullopt;
    }
    return result.second;
}

bool unloadModule(PulseConnection& connection, std::uint32_t index) {
    return succeeds(connection, [&](pa_context* context, void* result) {
        return PA(pa_context_unload_module)(context, index, noteSuccess, result);
    });
}

}  // namespace audio::pulse
