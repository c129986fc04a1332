// Searches through the marketplace's API over the loopback network, against the sample's
// mock of it: a 10,000-item search collected through the API client against the curl
// program sending the same token request and the same page requests, and the reading
// of one 200-item answer.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/api_source.h"
#include "api/clock.h"
#include "app/search_window.h"
#include "collect/source_search.h"
#include "curl_program.h"
#include "http/curl_fetcher.h"
#include "page_file_maker.h"
#include "sample-marketplace/api_mock.h"
#include "sample-marketplace/catalog.h"
#include "sample-marketplace/marketplace.h"
#include "sample-marketplace/request_log.h"
#include "sample-marketplace/sample_server.h"
#include "search/search_state.h"
#include "timing.h"

namespace lotwise::bench {
namespace {

constexpr std::size_t kItems = 40'000;
constexpr std::chrono::milliseconds kDelay{20};
// Words of which the sample's titles hold one often enough for more than 10,000 auctions
// (about 17,800), few enough for the API's 100 characters of q.
const std::string kWords = "oak gold lamp coin doll bear car map ring";
constexpr int kAnyOfTheWords = 1;

sample::ServerSettings Settings() {
  sample::ServerSettings settings;
  settings.delay = kDelay;
  return settings;
}

// The sample marketplace and its mock of the API on a free loopback port, answering
// after 20 ms.
struct Marketplace {
  Marketplace()
      : marketplace(sample::GenerateItems(1, kItems)), server(marketplace, log, Settings()) {
    const std::string address = "http://127.0.0.1:" + std::to_string(server.Start(0));
    api.source = SearchSource::kMarketplaceApi;
    api.baseUrl = address + "/buy/browse/v1";
    api.tokenUrl = address + "/identity/v1/oauth2/token";
    api.clientId = "sample-client-id";
    api.clientSecret = "sample-client-secret";
  }
  ~Marketplace() { server.Stop(); }

  std::ostringstream requests;
  sample::RequestLog log{requests};
  sample::Marketplace marketplace;
  sample::SampleServer server;
  ApiSettings api;
};

Marketplace& SampleMarketplace() {
  static Marketplace marketplace;
  return marketplace;
}

// The platform as far as API searches need it: requests through the libcurl fetcher, each
// one kept.
class RecordingPlatform : public Platform, public HttpSender {
 public:
  std::string OpenURL(const std::string& url) override {
    throw std::logic_error("a page of the classic marketplace was asked for: " + url);
  }
  void DoEvents() override {}
  void ShellOpen(const std::string&, const std::string&, const std::string&) override {}
  void MessageBox(const std::string& text) override { messages.push_back(text); }
  HttpResponse Send(const HttpRequest& request) override {
    sent.push_back(request);
    return fetcher_.Send(request);
  }

  std::vector<HttpRequest> sent;
  std::vector<std::string> messages;

 private:
  CurlFetcher fetcher_{[] {}};
};

// The curl block of the same request: its headers, credentials and form.
std::string CurlBlock(const HttpRequest& request) {
  std::string block = CurlGet(request.url);
  for (const auto& [name, value] : request.headers) {
    block += "header = \"" + name + ": " + value + "\"\n";
  }
  if (!request.user.empty()) block += "user = \"" + request.user + ":" + request.password + "\"\n";
  if (!request.formBody.empty()) block += "data = \"" + request.formBody + "\"\n";
  return block;
}

// Each repetition collects a keyword search of any of many words through a new API
// source (the token request, then pages of 200 up to the 10,000 the API offers: 50
// pages, every item kept in the search's items), then has curl send the same requests
// in the same order.
void BM_ApiSearch10000Items_VersusCurl(benchmark::State& state) {
  Marketplace& market = SampleMarketplace();
  for (auto _ : state) {
    ScratchFolder folder("api");
    RecordingPlatform platform;
    SteadyClock clock;
    ApiSource source(market.api, platform, clock);
    SearchWindow window(BenchConfig(), folder.path(), platform);
    window.UseListingSource(&source);
    window.txtTitle.text = kWords;
    window.cmbSearch.select(kAnyOfTheWords);
    window.txtBids.text = "0";
    window.StopRequested = 0;
    window.SearchKind = kKeywordSearch;
    const double collect = Seconds([&] { CollectItems(window.context()); });
    if (platform.sent.size() != 51 || !platform.messages.empty()) {
      state.SkipWithError(
          ("the search did not ask for one token and 50 pages: " +
           std::to_string(platform.sent.size()) + " requests; " +
           (platform.messages.empty() ? window.Label1.caption : platform.messages.front()))
              .c_str());
      break;
    }
    state.counters["items"] = static_cast<double>(window.context().items.size());
    std::vector<std::string> blocks;
    for (const HttpRequest& request : platform.sent) blocks.push_back(CurlBlock(request));
    if (!VersusCurl(
            state, collect, blocks, [&] { return market.log.count(); }, folder.path(),
            window.PageFilePath(), "requests")) {
      break;
    }
  }
}
BENCHMARK(BM_ApiSearch10000Items_VersusCurl)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The mock's answer to the first page of that search, 200 items, each with the fields of
// a real answer that the mock leaves out (seller, location, shipping, more pictures and
// so on), about 300 KB as the marketplace's answers are.
std::string SearchAnswer() {
  const Marketplace& market = SampleMarketplace();
  sample::ApiMock api(market.marketplace.items(), sample::ApiSettings{});
  const sample::Reply token = api.Answer(
      {"POST",
       "/identity/v1/oauth2/token",
       {{"Authorization", "Basic c2FtcGxlLWNsaWVudC1pZDpzYW1wbGUtY2xpZW50LXNlY3JldA=="},
        {"Content-Type", "application/x-www-form-urlencoded"}},
       "grant_type=client_credentials&scope=https%3A%2F%2Fapi.ebay.com%2Foauth%2Fapi_scope"},
      "items.test", "api.test");
  const std::string bearer =
      "Bearer " + nlohmann::json::parse(token.body).value("access_token", std::string());
  std::string words = "(" + kWords + ")";
  std::replace(words.begin(), words.end(), ' ', ',');
  const sample::Reply answer =
      api.Answer({"GET",
                  "/buy/browse/v1/item_summary/search?q=" + words +
                      "&filter=buyingOptions:%7BAUCTION%7D&limit=200&offset=0",
                  {{"Authorization", bearer}, {"X-EBAY-C-MARKETPLACE-ID", "EBAY_US"}},
                  ""},
                 "items.test", "api.test");
  nlohmann::json page = nlohmann::json::parse(answer.body);
  for (nlohmann::json& item : page["itemSummaries"]) {
    const std::string id = item.value("legacyItemId", std::string());
    const std::string picture = "https://i.ebayimg.test/images/g/" + id + "/s-l225.jpg";
    item["seller"] = {
        {"username", "seller_" + id}, {"feedbackPercentage", "99.8"}, {"feedbackScore", 15234}};
    item["itemLocation"] = {{"postalCode", "945**"}, {"country", "US"}};
    item["shippingOptions"] = {{{"shippingCostType", "FIXED"},
                                {"shippingCost", {{"value", "5.99"}, {"currency", "USD"}}}}};
    item["thumbnailImages"] = {{{"imageUrl", picture}}};
    item["additionalImages"] = nlohmann::json::array();
    for (int more = 0; more < 6; ++more) {
      item["additionalImages"].push_back({{"imageUrl", picture + "?more=" + std::to_string(more)}});
    }
    item["condition"] = "Used";
    item["conditionId"] = "3000";
    item["leafCategoryIds"] = {"353"};
    item["itemHref"] = "https://api.ebay.test/buy/browse/v1/item/v1%7C" + id + "%7C0";
    item["adultOnly"] = false;
    item["availableCoupons"] = false;
    item["topRatedBuyingExperience"] = false;
    item["priorityListing"] = false;
    item["itemCreationDate"] = "2026-11-30T17:04:11.000Z";
    item["itemOriginDate"] = "2026-11-30T17:04:11.000Z";
  }
  return page.dump();
}

// Reading one 200-item answer of the API into its page of items.
void BM_ReadSearchAnswer200Items(benchmark::State& state) {
  const std::string answer = SearchAnswer();
  std::size_t items = 0;
  for (auto _ : state) {
    const ListingPage page = ReadSearchAnswer(answer);
    items = page.items.size();
    benchmark::DoNotOptimize(items);
  }
  if (items != 200) state.SkipWithError("the answer did not hold 200 items");
  state.counters["answer_KB"] = static_cast<double>(answer.size()) / 1000;
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_ReadSearchAnswer200Items)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lotwise::bench

BENCHMARK_MAIN();
