/*
 * Turns the text of a server address into its parts and writes those parts back in three forms:
 * for requests, for telling servers apart and for the player. Parsing goes scheme first, then host
 * and port, then path, because the default port depends on the scheme and the check on plain http
 * needs the finished host. A step that fails puts its reason in `error` and the whole address is
 * refused.
 */
#include "session/services_address.h"

#include <arpa/inet.h>

#include <cstring>

#include "engine/whole_number.h"

namespace qv {
namespace {

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string text) {
    for (char& c : text) c = Lower(c);
    return text;
}

// Only an address of this machine itself, read as an address: a name that merely starts like one
// ("127.0.0.1.example.org") may be anywhere.
bool IsLoopback(const std::string& host) {
    // The one name taken as local without a lookup; everything else must parse as a numeric
    // address.
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    // Comparing the parsed bytes accepts every spelling of the loopback address, such as
    // 0:0:0:0:0:0:0:1.
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
}

// "host", "host:port", "[v6]" or "[v6]:port" into `address`.
bool ParseAuthority(const std::string& text, ServicesAddress& address, std::string& error) {
    // Stays empty when no port is written, and also for a bare trailing colon as in "host:"; both
    // get the scheme's usual port.
    std::string port;
    if (!text.empty() && text[0] == '[') {
        const auto close = text.find(']');
        if (close == std::string::npos) return (error = "an IPv6 address without its closing ']'"), false;
        address.host = text.substr(1, close - 1);
        // The dot is allowed for addresses that end in IPv4 form, such as ::ffff:127.0.0.1.
        if (address.host.empty() || address.host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos)
            return (error = "'" + address.host + "' is not an IPv6 address"), false;
        const std::string rest = text.substr(close + 1);
        if (!rest.empty() && rest[0] != ':') return (error = "unexpected '" + rest + "' after the host"), false;
        if (!rest.empty()) port = rest.substr(1);
    } else {
        // The first colon ends the host, so an IPv6 address needs its brackets: "::1" without them
        // leaves an empty host and is refused.
        const auto colon = text.find(':');
        address.host = text.substr(0, colon);
        if (colon != std::string::npos) port = text.substr(colon + 1);
        if (address.host.empty()) return (error = "no host"), false;
        for (char c : address.host)
            if (!IsNameChar(c)) return (error = "'" + address.host + "' is not a host name"), false;
    }
    address.host = Lowered(address.host);  // host names are read without regard to case
    if (port.empty()) {
        // Relies on the caller having set `https` already.
        address.port = address.https ? 443 : 80;
        return true;
    }
    const auto number = ReadWholeNumber(port, 1, 65535);
    if (!number) return (error = "'" + port + "' is not a port from 1 to 65535"), false;
    address.port = static_cast<int>(*number);
    return true;
}

}  // namespace

std::string ServicesAddress::Base() const {
    const bool v6 = host.find(':') != std::string::npos;
    return std::string(https ? "https://" : "http://") + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port) +
           prefix;
}

std::string ServicesAddress::Key() const {
    const std::string name = host == "localhost" ? "127.0.0.1" : host;
    const bool v6 = name.find(':') != std::string::npos;
    return std::string(https ? "https://" : "http://") + (v6 ? "[" + name + "]" : name) + ":" + std::to_string(port) +
           prefix;
}

std::string ServicesAddress::Shown() const {
    const bool v6 = host.find(':') != std::string::npos;
    // Judged against the scheme: https on 443 shows the host alone, while http on 443 shows
    // ":443".
    const bool usualPort = port == (https ? 443 : 80);
    return (v6 ? "[" + host + "]" : host) + (usualPort ? "" : ":" + std::to_string(port));
}

std::string ServerKey(const std::string& url) {
    std::string error;
    const auto address = ParseServicesAddress(url, error);
    return address ? address->Key() : url;
}

std::optional<ServicesAddress> ParseServicesAddress(const std::string& url, std::string& error) {
    ServicesAddress address;
    std::string rest;
    if (url.rfind("https://", 0) == 0) {
        address.https = true;
        rest = url.substr(8);
    } else if (url.rfind("http://", 0) == 0) {
        rest = url.substr(7);
    } else {
        error = "a server address starts with http:// or https://";
        return std::nullopt;
    }
    if (rest.find_first_of("?#@ \t\r\n") != std::string::npos) {
        error = "a server address holds no query, fragment, user or space";
        return std::nullopt;
    }
    // Without a slash this is npos, and substr then takes all of `rest` as the authority.
    const auto slash = rest.find('/');
    if (!ParseAuthority(rest.substr(0, slash), address, error)) return std::nullopt;
    // The slash stays at the front of the prefix, and trailing ones are dropped: "/a//" becomes
    // "/a" and a lone "/" becomes empty, so a request path can be appended directly.
    if (slash != std::string::npos) address.prefix = rest.substr(slash);
    while (!address.prefix.empty() && address.prefix.back() == '/') address.prefix.pop_back();
    // Runs after ParseAuthority has lowered the host, so "LOCALHOST" passes too.
    if (!address.https && !IsLoopback(address.host)) {
        error = "plain http is for a server on this machine only; use https:// for " + address.host;
        return std::nullopt;
    }
    return address;
}

std::string EncodedForUrl(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // A plain char may be signed, and a byte above 127 would then give a negative index into
        // kHex. As unsigned, 0xC3 splits into 12 and 3 and is written "%C3".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

}  // namespace qv
