// The page's host app: the sixteen methods the Java host has, called by the game with the request's
// arguments. Each gets the request as the game's side reads it: `line` as the Java host prints it,
// `address` the web address it stands for (or ""), `best` the stored best scores of both modes.
// Sharing and the offer walls open their address in a new tab; the leaderboard shows the best scores
// in the page; advertising only logs.
'use strict';

function createSkandorHost(page) {
  const open = (request) => {
    console.info(request.line);
    // Only http and https addresses come here; the new tab gets no hold on this page.
    if (request.address) page.openAddress(request.address);
  };
  const log = (request) => console.info(request.line);

  const methods = {
    rankingLeaderBoard(request) {
      console.info(request.line);
      page.showLeaderboard(request.best);
    },
    rankingReportScore: log,
    launchUrl: open,
    tweet: open,
    facebook: open,
    showAID: log,
    adfuriBanner: log,
    adfuriTopBanner: log,
    adfuriTopBannerHidden: log,
    adfuriTitleIcon: log,
    removeAdfuriTitleIcon: log,
    adfuriResultIcon: log,
    removeAdfuriResultIcon: log,
    adfuriWall: open,
    adfuriInter: log,
    gameFeatWall: open,
  };

  return {
    methods,
    serve(request) {
      const method = methods[request.call[0]];
      if (!method) {
        console.warn(`${request.line}: the page's host has no such method`);
        return;
      }
      method(request);
    },
  };
}

if (typeof module !== 'undefined') module.exports = { createSkandorHost };
