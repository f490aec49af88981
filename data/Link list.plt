<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">
<title>My links</title>
</head>
<body>

<h1>My links</h1>

<ul>
  <li><a href="http://www.example.com/">First site</a> - what you will find there</li>
  <li><a href="http://www.example.org/">Second site</a> - what you will find there</li>
</ul>

<p><a href="index.html">Back to the home page</a></p>

</body>
</html>
