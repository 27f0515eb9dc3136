// Serves the built page (build/web) on 127.0.0.1 only: `node web/serve.js DIR [PORT]`. Port 0 picks a
// free one. Only files under DIR are served, never a listing; the wasm gets its own type so that the
// browser compiles it while it loads.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

function startServer(root, port = 0) {
  const base = fs.realpathSync(root);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name === '/') name = '/skandor.html';
    const file = path.join(base, path.normalize(name));
    const type = types[path.extname(file)];
    if (request.method !== 'GET' || !type || !file.startsWith(base + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' }).end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (require.main === module) {
  const [root, port] = process.argv.slice(2);
  startServer(root || '.', Number(port || 8765)).then(
    (server) => console.log(`The game is at http://127.0.0.1:${server.address().port}/skandor.html`),
    (error) => {
      console.error(`scripts/web --serve: ${error.message}`);
      process.exit(1);
    },
  );
}

module.exports = { startServer };
