// The page's side of the online game services (fetch_transport.cpp): the server's address the
// page was given, and the requests, sent with fetch. `?services=URL` sets the address and keeps it
// in localStorage, so the game opened later from the home screen plays online too; `?services=`
// with nothing after it forgets it, and the game plays offline again.
mergeInto(LibraryManager.library, {
  $qvServices__deps: ['$qvCopyText', 'free'],
  $qvServices: {
    key: 'quorvel-services',
    timeoutMs: 10000,
    answer: function (id, status, text) {
      var ptr = qvCopyText(text);
      _qv_services_answered(id, status, ptr);
      _free(ptr);
    },
  },

  qv_services_address__deps: ['$qvServices', '$qvCopyText'],
  qv_services_address: function () {
    var address = null;
    try {
      var given = new URLSearchParams(window.location.search);
      if (given.has('services')) {
        address = given.get('services');
        if (address) window.localStorage.setItem(qvServices.key, address);
        else window.localStorage.removeItem(qvServices.key);
      } else {
        address = window.localStorage.getItem(qvServices.key);
      }
    } catch (e) {
      // Storage refused: the address of this visit only.
    }
    return address ? qvCopyText(address) : 0;
  },

  qv_services_fetch__deps: ['$qvServices'],
  qv_services_fetch: function (id, method, url, body, token) {
    var init = {method: UTF8ToString(method), headers: {'Accept': 'application/json'}, cache: 'no-store',
                credentials: 'omit', redirect: 'error'};
    var bearer = UTF8ToString(token);
    if (bearer) init.headers['Authorization'] = 'Bearer ' + bearer;
    if (init.method === 'POST' || init.method === 'PATCH') {
      init.headers['Content-Type'] = 'application/json';
      init.body = UTF8ToString(body);
    }
    var controller = typeof AbortController === 'function' ? new AbortController() : null;
    if (controller) {
      init.signal = controller.signal;
      setTimeout(function () { controller.abort(); }, qvServices.timeoutMs);
    }
    // No answer (offline, refused, a timeout, a page the browser would not let read it) is status 0.
    fetch(UTF8ToString(url), init)
        .then(function (response) {
          return response.text().then(function (text) { qvServices.answer(id, response.status, text); });
        })
        .catch(function () { qvServices.answer(id, 0, ''); });
  },
});
